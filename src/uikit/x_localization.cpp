/*
 * Keeps the texts of the current language in static tables and hands them out by key, falling back
 * to the key itself. Load reads the language's resource and Parse fills an ordered entry list plus
 * an index from key to position. Objects that ask for a text can be registered, and SetLanguage
 * reloads the table, has their XLocalize components load their keys again, and then raises
 * OnLanguageChanged.
 */
#include "uikit/x_localization.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "uikit/x_localize.h"

std::string XLocalization::filePath = "Localization/";
bool XLocalization::localizationLoaded = false;
std::string XLocalization::currentLanguage = "Example";
std::vector<engine::Ref<engine::GameObject>> XLocalization::localizeObjects;
engine::Event<> XLocalization::OnLanguageChanged;
std::vector<std::pair<std::string, std::string>> XLocalization::entries_;
std::map<std::string, std::size_t, std::less<>> XLocalization::index_;
std::size_t XLocalization::pruneAt_ = 0;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Registrations kept before dead ones are swept out; grows with the live set.
constexpr std::size_t kMinPruneThreshold = 64;

void ReplaceEscapedLineBreaks(std::string& text) {
    std::size_t pos = 0;
    while ((pos = text.find("\\n", pos)) != std::string::npos) {
        text.replace(pos, 2, "\n");
        // Steps past the inserted line break, so the search goes on in the text after it.
        pos += 1;
    }
}

// Always yields at least one piece, so a line without a separator gives exactly one and Parse can
// skip it. The pieces are views into `line` and are valid only as long as its text is.
void SplitAtSeparator(std::string_view line, std::vector<std::string_view>& pieces) {
    pieces.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t at = line.find(XLocalization::kSeparator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(line.substr(start));
            return;
        }
        pieces.push_back(line.substr(start, at - start));
        start = at + XLocalization::kSeparator.size();
    }
}

}  // namespace

void XLocalization::SetLanguage(std::string value) {
    currentLanguage = std::move(value);
    // Load returns at once while this is true, so it must be cleared first or the old language
    // would stay.
    localizationLoaded = false;
    Load();
    // LoadKey registers again; the copy keeps the walk independent of that.
    const std::vector<engine::Ref<engine::GameObject>> objects = localizeObjects;
    for (const auto& ref : objects) {
        engine::GameObject* object = ref.Get();
        if (!object) continue;
        for (XLocalize* localize : object->GetComponents<XLocalize>()) localize->LoadKey();
    }
    std::erase_if(localizeObjects, [](const auto& ref) { return !ref; });
    pruneAt_ = std::max(kMinPruneThreshold, localizeObjects.size() * 2);
    // Raised last, when the new table is in place and the registered objects have been updated.
    OnLanguageChanged.Raise();
}

void XLocalization::Load() {
    if (localizationLoaded) return;
    entries_.clear();
    index_.clear();
    const std::string path = filePath + currentLanguage;
    if (!engine::Resources::Exists(path)) {
        engine::Log::Warning("[Localization] no language file at \"" + path +
                             "\"; texts show their keys");
        // The loaded flag stays false here, so a later call to Load tries the file again; a file
        // that exists but holds no entries counts as loaded.
        return;
    }
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) {
        engine::Log::Warning("[Localization] \"" + path +
                             "\" is not a text resource; texts show their keys");
        return;
    }
    if (Parse(asset->text) == 0) {
        engine::Log::Warning("[Localization] \"" + path +
                             "\" holds no \"key = text\" line; texts show their keys");
    }
    localizationLoaded = true;
}

std::size_t XLocalization::Parse(std::string_view text) {
    entries_.clear();
    index_.clear();
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The end of the text counts as a line end, so a last line without a line break is still read.
    // The empty line after a final break has one piece and is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // A file saved with Windows line ends would otherwise keep a carriage
        // return at the end of every text.
        if (line.ends_with('\r')) line.remove_suffix(1);

        SplitAtSeparator(line, pieces);
        if (pieces.size() < 2) continue;
        std::string key(pieces[0]);
        std::string value(pieces[1]);
        // A text may contain the separator itself, so later pieces are joined back on, except
        // those equal to the key or to the text built so far. Writing | for the separator, A|B|A|C
        // gives key A and text B|C.
        for (std::size_t i = 2; i < pieces.size(); ++i) {
            if (pieces[i] == key || pieces[i] == value) continue;
            value += kSeparator;
            value += pieces[i];
        }
        ReplaceEscapedLineBreaks(value);
        Add(std::move(key), std::move(value));
    }
    return entries_.size();
}

void XLocalization::Add(std::string key, std::string text) {
    if (index_.contains(key)) return;  // the first line with a key wins
    // The position is taken before the append, so it is the new entry's own. Positions stay valid
    // because entries are only appended, or cleared together with the index.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(text));
}

bool XLocalization::Contains(std::string_view key) { return index_.find(key) != index_.end(); }

std::string XLocalization::Get(std::string_view key) {
    // While no language is loaded, every key comes back unchanged; this lookup does not start a
    // load.
    if (localizationLoaded) {
        auto it = index_.find(key);
        if (it != index_.end()) return entries_[it->second].second;
    }
    return std::string(key);
}

std::string XLocalization::Get(engine::GameObject* object, std::string_view key) {
    Register(object);
    return Get(key);
}

// Keeps each live object once, at the cost of a walk over the list on each call. The threshold
// starts at 0, so the first registration sweeps and sets it to 64; a sweep that leaves 100 objects
// sets it to 200, which keeps sweeps rare as the list grows.
void XLocalization::Register(engine::GameObject* object) {
    if (!object) return;
    for (const auto& ref : localizeObjects) {
        if (ref == object) return;
    }
    if (localizeObjects.size() >= pruneAt_) {
        std::erase_if(localizeObjects, [](const auto& ref) { return !ref; });
        pruneAt_ = std::max(kMinPruneThreshold, localizeObjects.size() * 2);
    }
    localizeObjects.emplace_back(object);
}

void XLocalization::Set(std::string key, std::string value) {
    // Loads first because a load clears the table and would wipe a text set before it.
    Load();
    auto it = index_.find(key);
    if (it == index_.end()) {
        Add(std::move(key), std::move(value));
        return;
    }
    // Replaces the text in place, so unlike Add, which keeps the first text, a repeated Set takes
    // effect.
    entries_[it->second].second = std::move(value);
}

// Restores the starting values, and also drops registered objects and the listeners of
// OnLanguageChanged, which have to subscribe again.
void XLocalization::Reset() {
    filePath = "Localization/";
    localizationLoaded = false;
    currentLanguage = "Example";
    localizeObjects.clear();
    OnLanguageChanged.Clear();
    entries_.clear();
    index_.clear();
    pruneAt_ = 0;
}
