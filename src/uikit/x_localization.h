#pragma once
// The class-wide table of translated texts. A language is a text resource at
// `filePath` + its name ("Localization/English") with one "key = text" line
// per entry; `language` switches tables and refreshes every XLocalize that
// has asked for a text, so a change of language shows at once.
//
// Reading is forgiving, because a broken table must never take the game
// down: a byte-order mark and Windows line ends are dropped, and a missing
// or empty table leaves every text
// showing its key, with one log line saying why.
//
// Main thread only.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class XLocalization {
  public:
    // Separator between key and text in a language file.
    static constexpr std::string_view kSeparator = " = ";

    static std::string filePath;
    static bool localizationLoaded;
    static std::string currentLanguage;
    // Every object that asked for a text, once each. Weak, so a destroyed
    // label is simply skipped (and dropped) on the next refresh.
    static std::vector<engine::Ref<engine::GameObject>> localizeObjects;

    // Raised after a change of language has refreshed every XLocalize, for
    // code that formats its own texts from the table.
    static engine::Event<> OnLanguageChanged;

    static const std::string& language() { return currentLanguage; }
    static void SetLanguage(std::string value);

    static void Load();
    static std::string Get(std::string_view key);
    static std::string Get(engine::GameObject* object, std::string_view key);
    static void Set(std::string key, std::string value);

    // The table in key order of first appearance.
    static const std::vector<std::pair<std::string, std::string>>& dictionary() { return entries_; }
    static bool Contains(std::string_view key);

    // Reads a language text in the file format, replacing the table.
    // Returns the number of entries read.
    static std::size_t Parse(std::string_view text);

    // Everything back to the state before the first load (tests).
    static void Reset();

  private:
    static void Add(std::string key, std::string text);
    static void Register(engine::GameObject* object);

    static std::vector<std::pair<std::string, std::string>> entries_;
    static std::map<std::string, std::size_t, std::less<>> index_;
    static std::size_t pruneAt_;
};
