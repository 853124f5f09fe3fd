/*
 * Checks the game's text tables twice over: as raw rows, and through the language switch a player
 * uses. The first test builds each language's file, parses it into XLocalization and compares
 * every lookup with its row. The fixture's tests go through SetGameLanguage and the stored
 * preference instead, then read labels, figures and win screen texts. XLocalization and the
 * preference store are shared by the whole process, so state is reset around the tests.
 */
#include "content/localization/language_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "content/localization/localized_text.h"
#include "content/ui_builder.h"
#include "data/progress_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/win_screen.h"
#include "uikit/figures.h"
#include "uikit/x_localization.h"

namespace {

// Every row survives the trip through the language file: a key that carried
// the separator or a line break, or a second row with a key already used,
// would lose a text without a word, so each is caught here instead.
TEST(LanguageTablesTest, EveryRowReadsBackInEveryLanguage) {
    // One set spans all areas, so a key used in two different areas is caught as well as one
    // repeated within an area.
    std::set<std::string_view> keys;
    for (std::span<const content::TextRow> area : content::AllTextAreas()) {
        for (const content::TextRow& row : area) {
            EXPECT_TRUE(keys.insert(row.key).second) << "key used twice: " << row.key;
            EXPECT_FALSE(row.key.empty());
            EXPECT_EQ(row.key.find(XLocalization::kSeparator), std::string_view::npos) << row.key;
            EXPECT_EQ(row.key.find('\n'), std::string_view::npos) << row.key;
            EXPECT_FALSE(row.english.empty()) << row.key;
            EXPECT_FALSE(row.german.empty()) << row.key;
        }
    }
    for (const content::GameLanguage& language : content::kGameLanguages) {
        // Starting each language from a reset keeps a text of the previous pass from standing in
        // for a row this file lacks.
        XLocalization::Reset();
        XLocalization::Parse(content::BuildLanguageFile(language.name));
        XLocalization::localizationLoaded = true;
        for (std::span<const content::TextRow> area : content::AllTextAreas()) {
            for (const content::TextRow& row : area) {
                // Every language not named German is compared with the English column, so a third
                // language needs its own case here.
                const std::string_view expected =
                    language.name == "German" ? row.german : row.english;
                EXPECT_EQ(XLocalization::Get(row.key), expected) << language.name << " " << row.key;
            }
        }
    }
    XLocalization::Reset();
    EXPECT_TRUE(content::BuildLanguageFile("Klingon").empty());
}

// Gives each test its own temporary folder, an empty preference file and freshly registered
// tables, so no choice carries over from one test to the next.
class LanguageChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "shiftpoint-language-XXXXXX").string();
        // mkdtemp writes the unique name over the six X characters in place, so the pattern has to
        // be a mutable string.
        folder = mkdtemp(pattern.data());
        engine::DataFolder::SetPath(folder);
        Prefs().Load(folder + "/prefs.json");
        XLocalization::Reset();
        content::RegisterLanguageTables();
    }
    void TearDown() override {
        // The store outlives the test, so it is emptied and pointed at another path before the
        // folder is removed.
        Prefs().DeleteAll();
        Prefs().Load(folder + "/unused-prefs.json");
        XLocalization::Reset();
        engine::Resources::Clear();
        std::filesystem::remove_all(folder);
    }
    static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }

    engine::World world;
    engine::LogCapture log;
    std::string folder;
};

TEST_F(LanguageChoiceTest, EnglishFirstThenTheChoiceSwitchesTextsAndIsKept) {
    engine::GameObject* canvas = content::CreateCanvas("Canvas");
    engine::Text* label = content::AddLocalizedText(
        content::CreateRect("Race", canvas->transform(), {0.5f, 0.5f}, {200, 40}), "menu.race", 20);
    EXPECT_EQ(label->text, "Race");

    // The label was built while English was active and is not touched here: the switch itself has
    // to reach texts already on screen.
    EXPECT_TRUE(content::SetGameLanguage("German"));
    EXPECT_EQ(label->text, "Rennen");
    EXPECT_EQ(content::CurrentGameLanguage(), "German");
    EXPECT_EQ(Prefs().GetString(content::kLanguagePrefKey), "German");

    EXPECT_FALSE(content::SetGameLanguage("Klingon"));
    EXPECT_EQ(label->text, "Rennen");

    // The next run starts in English until the start-up applies the choice.
    XLocalization::Reset();
    // Only the localization is reset, not the preferences, so the German applied below can come
    // from the stored choice alone.
    content::RegisterLanguageTables();
    EXPECT_EQ(content::CurrentGameLanguage(), "English");
    content::ApplySavedLanguage();
    EXPECT_EQ(XLocalization::Get("menu.race"), "Rennen");
}

TEST_F(LanguageChoiceTest, FiguresAndTheBossPanelSpeakTheChosenLanguage) {
    // The 1 and the 3 after the flag come back in the advice as "1 of 3 wins".
    ProgressData::Boss boss(2, 2, "Car", {100.0f}, 1000.0f, "Boss2", false, 1, 3, {100, 200, 300});
    EXPECT_EQ(figures::Seconds(14.151f), "14.151");
    EXPECT_EQ(figures::KeyLabel(engine::KeyCode::Space), "Space");
    EXPECT_EQ(WinScreen::AdviceText(false, boss),
              "Boss 2 is still ahead: 1 of 3 wins. Launch and shift in the green, upgrade in the "
              "workshop, then race again.");

    ASSERT_TRUE(content::SetGameLanguage("German"));
    EXPECT_EQ(figures::Seconds(14.151f), "14,151");
    EXPECT_EQ(figures::SecondsWithUnit(0.0f), "0,000 s");
    // Speed takes metres per second: 154.7 / 3.6 is about 42.97, shown as 154,7 km/h with the
    // German decimal comma.
    EXPECT_EQ(figures::Speed(154.7f / 3.6f), "154,7 km/h");
    EXPECT_EQ(figures::KeyLabel(engine::KeyCode::Space), "Leertaste");
    EXPECT_EQ(figures::KeyLabel(engine::KeyCode::UpArrow), "Hoch");
    EXPECT_EQ(WinScreen::AdviceText(false, boss),
              "Boss 2 liegt noch vorn: 1 von 3 Siegen. Im Grünen starten und schalten, in der "
              "Werkstatt aufrüsten, dann noch einmal.");
    EXPECT_EQ(XLocalization::Get(WinScreen::BossLineKey(false, false, 2)),
              "Ich hab dich gewarnt! Das hast du davon, dich mit mir anzulegen!");
    // Wins and the defeated flag are set together, so the boss agrees with the true passed as
    // first argument.
    boss.Wins = 3;
    boss.Defeated = true;
    EXPECT_EQ(WinScreen::AdviceText(true, boss),
              "Boss 2 ist besiegt: der nächste Boss des Kapitels ist offen.");
}

TEST_F(LanguageChoiceTest, AStoredNameWeDoNotShipFallsBackToEnglish) {
    // Written straight into the store, past the check in SetGameLanguage. The name ends in a
    // shipped language, yet only a whole match may count.
    Prefs().SetString(content::kLanguagePrefKey, "../../German");
    EXPECT_EQ(content::SavedLanguage(), "English");
    content::ApplySavedLanguage();
    EXPECT_EQ(XLocalization::Get("menu.race"), "Race");
}

}  // namespace
