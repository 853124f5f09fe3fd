#pragma once
// The game's languages: the language resources ("Localization/English",
// "Localization/German") assembled at start-up from every area's rows, and
// the player's choice of language, kept as a preference of our own.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/localization/text_row.h"
#include "data/preference_keys.h"

namespace content {

struct GameLanguage {
    std::string_view name;   // resource name under "Localization/"
    std::string_view label;  // how the settings panel shows it, in the language itself
};

inline constexpr std::array<GameLanguage, 2> kGameLanguages{{
    {"English", "English"},
    {"German", "Deutsch"},
}};
inline constexpr std::string_view kDefaultLanguage = "English";
// Preference key holding the chosen language's name.
inline constexpr std::string_view kLanguagePrefKey = prefs::kLanguage.name;

// Every area's rows, area by area.
std::vector<std::span<const TextRow>> AllTextAreas();

// The language file of `language` (a name of kGameLanguages) in the table's
// line format; empty for an unknown name.
std::string BuildLanguageFile(std::string_view language);

// Registers the language resources and loads English, so texts built before
// the start-up scene (tests, tools) read as words rather than keys.
void RegisterLanguageTables();

// The stored choice when it is a language we ship, else English.
std::string SavedLanguage();
// Loads the stored choice; the start-up scene calls it once.
void ApplySavedLanguage();
// What the settings panel calls: switches every text on screen, keeps the
// choice for the next run. An unknown name changes nothing and returns false.
bool SetGameLanguage(std::string_view name);
// The language shown now.
std::string_view CurrentGameLanguage();

}  // namespace content
