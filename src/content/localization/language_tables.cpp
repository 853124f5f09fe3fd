/*
 * Turns the text rows of the game's areas into one language file per language and manages which
 * language is shown. RegisterLanguageTables ties each resource name to a builder, which runs
 * BuildLanguageFile when called. The saved name and a newly chosen one are both checked against
 * kGameLanguages before they are used, so SetLanguage gets just names that have a registered
 * resource.
 */
#include "content/localization/language_tables.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/io/preference_store.h"
#include "uikit/x_localization.h"

namespace content {

namespace {

bool IsGameLanguage(std::string_view name) {
    return std::any_of(kGameLanguages.begin(), kGameLanguages.end(),
                       [name](const GameLanguage& l) { return l.name == name; });
}

// Whatever is not "German" gets English, so BuildLanguageFile turns unknown names away before it
// asks.
std::string_view TextIn(const TextRow& row, std::string_view language) {
    return language == "German" ? row.german : row.english;
}

// The file format carries a line break as the two characters "\n".
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        // A real line break would end the row in the middle of its text, as each row takes one
        // line of the file.
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
}

}  // namespace

std::vector<std::span<const TextRow>> AllTextAreas() {
    return {RaceTexts(),   MenuTexts(),       ShopTexts(),    TutorialTexts(),
            NoticeTexts(), SaveNoticeTexts(), ServiceTexts(), StripTexts(),
            QuitTexts(),   FigureTexts(),     DynoTexts()};
}

std::string BuildLanguageFile(std::string_view language) {
    if (!IsGameLanguage(language)) return {};
    std::string file;
    for (std::span<const TextRow> area : AllTextAreas()) {
        for (const TextRow& row : area) {
            file += row.key;
            file += XLocalization::kSeparator;
            AppendEscaped(file, TextIn(row, language));
            file += '\n';
        }
    }
    return file;
}

void RegisterLanguageTables() {
    for (const GameLanguage& language : kGameLanguages) {
        const std::string name(language.name);
        // The name is captured by value because the builder outlives this turn of the loop.
        engine::Resources::Register(XLocalization::filePath + name, [name] {
            auto asset = std::make_shared<engine::TextAsset>();
            asset->name = name;
            asset->text = BuildLanguageFile(name);
            return asset;
        });
    }
    XLocalization::SetLanguage(std::string(kDefaultLanguage));
}

std::string SavedLanguage() {
    std::string saved =
        engine::PreferenceStore::Instance().GetString(kLanguagePrefKey, kDefaultLanguage);
    if (IsGameLanguage(saved)) return saved;
    engine::Log::Warning("[Localization] unknown language \"" + saved + "\"; using " +
                         std::string(kDefaultLanguage));
    return std::string(kDefaultLanguage);
}

void ApplySavedLanguage() {
    const std::string language = SavedLanguage();
    // The name alone is not enough: the right language may be set with its table not yet loaded.
    if (XLocalization::language() == language && XLocalization::localizationLoaded) return;
    XLocalization::SetLanguage(language);
}

bool SetGameLanguage(std::string_view name) {
    // Checked before anything is stored, so an unknown name cannot replace the saved choice.
    if (!IsGameLanguage(name)) return false;
    engine::PreferenceStore::Instance().SetString(kLanguagePrefKey, name);
    XLocalization::SetLanguage(std::string(name));
    return true;
}

std::string_view CurrentGameLanguage() { return XLocalization::language(); }

}  // namespace content
