/*
 * Picks what the next card says from a stored turn counter: Next reads it, stores its successor
 * and, on odd turns, asks the registered sources for a page.
 */
#include "app/advertising/ad_card_pages.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>

#include "engine/io/preference_store.h"

namespace ad_card_pages {

namespace {

// Built on first use, so registration does not depend on static initialisation order.
std::map<std::string, Source, std::less<>>& Sources() {
    static std::map<std::string, Source, std::less<>> sources;
    return sources;
}

}  // namespace

void SetSource(std::string_view name, Source source) {
    auto& sources = Sources();
    if (!source) {
        if (auto it = sources.find(name); it != sources.end()) sources.erase(it);
        return;
    }
    sources.insert_or_assign(std::string(name), std::move(source));
}

Turn Next() {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    const std::int32_t turn = std::max(prefs.GetInt(kTurnPrefKey, 0), 0);
    // The largest turn wraps to 0 instead of overflowing; a negative stored value was already
    // raised to 0.
    prefs.SetInt(kTurnPrefKey, turn == std::numeric_limits<std::int32_t>::max() ? 0 : turn + 1);
    Turn out;
    out.tip = turn;
    if (turn % 2 == 1) {
        // Asked in name order; the first page wins.
        for (auto& [name, source] : Sources()) {
            if (std::optional<AdCardPage> page = source()) {
                out.page = std::move(page);
                break;
            }
        }
    }
    return out;
}

}  // namespace ad_card_pages
