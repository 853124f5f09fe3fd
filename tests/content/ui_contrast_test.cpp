// Every screen a player meets, walked in English and in German on three
// screen shapes the way a player reaches it, and measured as drawn: each
// text and picture against what is behind it (contrast_audit.h), and each
// text shown in full.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "content/game_content.h"
#include "content/localization/language_tables.h"
#include "content/scenes.h"
#include "contrast_audit.h"
#include "engine/automation/script_driver.h"
#include "engine/automation/ui_script_commands.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "harness/headless_game.h"
#include "launcher/race_commands.h"
#include "launcher/service_commands.h"
#include "race/sim/run_simulation.h"
#include "strip/challenge_file.h"
#include "strip/challenges.h"
#include "strip/screens.h"

#ifdef SHIFTPOINT_TEST_FONT
#include "frontend/font_locator.h"
#include "frontend/glyph_atlas.h"
#endif

namespace {

using contrast::Audit;

// The window's font where it can be opened, so a text is laid out as the
// player sees it; else the layout's own estimate.
class Measure {
  public:
    Measure() {
#ifdef SHIFTPOINT_TEST_FONT
        const std::string regular = frontend::FindFontFile();
        std::string error;
        if (!regular.empty() && atlas_.Open(regular, frontend::FindFontFile(true), &error)) {
            advanceFor_ = [this](const engine::Text& text) -> engine::GlyphAdvance {
                const int style = text.fontStyle == engine::FontStyle::Bold ||
                                          text.fontStyle == engine::FontStyle::BoldAndItalic
                                      ? frontend::kStyleBold
                                      : 0;
                return [this, style](char32_t cp, int size) {
                    return atlas_.GetGlyph(frontend::GlyphAtlas::RasterSize(size), cp, style)
                        .advance;
                };
            };
        }
#endif
    }
    const contrast::AdvanceFor& advanceFor() const { return advanceFor_; }

  private:
#ifdef SHIFTPOINT_TEST_FONT
    frontend::GlyphAtlas atlas_;
#endif
    contrast::AdvanceFor advanceFor_;
};

// The screens, in the order a new player meets them. "audit NAME" measures
// what is on screen, "start" opens the start-up scene as the launcher does,
// "challenge files" puts a friend's files in the challenges folder (the run
// exported, a damaged copy and another build's); every other line is a
// script driver command.
constexpr const char* kMenuTour = R"(
pref set FirstTutorialRun int 0
pref set MenuTutorialEnabled int 1
pref set MULTIPLAYER_TICKETS string TVVMVElQTEFZRVJfVElDS0VUUzk=
pref set ads_missions_played int 2
start
wait-scene ZK_Garage 10
wait 1.5
audit the first menu, without a car
key down Escape
frames 1
key up Escape
wait 0.5
audit the quit dialog
click QuitCanvas/Dialog/Panel/KeepPlaying
wait 1
click MenuCanvas/Menu/MainPanel/storeButton
wait 1.5
audit the salon
click MenuCanvas/Menu/salonPanel/SalonCard/BuyCarButton
wait 0.3
audit the salon's purchase question
click PurchaseCanvas/Question/Card/ConfirmBuy
wait 0.5
audit the salon after the purchase
click MenuCanvas/Menu/salonPanel/NextCarButton
wait 0.5
audit the salon, a car the money does not reach
click MenuCanvas/Menu/salonPanel/backButton
wait 1.5
audit the menu with a car
click MenuCanvas/Menu/MainPanel/raceButton
wait 1.5
audit the race panel
click MenuCanvas/Menu/racePanel/Chapter0/Career/RankingButton
wait 1
audit the race panel, a ranked race chosen
click MenuCanvas/Menu/racePanel/Chapter0/bottomPanel/DynoButton
wait 0.5
audit the dyno of both cars
click MenuCanvas/RaceDyno/page/DynoCard/DynoClose
wait 0.3
click MenuCanvas/Menu/racePanel/BackButton
wait 1.5
click MenuCanvas/Menu/MainPanel/garageButton
wait 1.5
audit the garage
click MenuCanvas/Menu/garagePanel/backButton
wait 1.5
click MenuCanvas/Menu/MainPanel/workshopButton
wait 1.5
audit the workshop
click MenuCanvas/Menu/workshopPanel/WorkshopCard/buyButton
wait 0.3
audit the workshop's purchase question
click PurchaseCanvas/Question/Card/CancelBuy
wait 0.3
click MenuCanvas/Menu/workshopPanel/partsPanel/Nitro
wait 0.5
audit the workshop, the nitro chosen
click MenuCanvas/Menu/workshopPanel/backButton
wait 1.5
click MenuCanvas/Menu/MainPanel/fuelButton
wait 1
audit the tickets
click MenuCanvas/fuelPanel/Card/RewardVideoButton
wait 2
audit the rewarded video
click Rewarded/Card/skipButton
wait 1
click MenuCanvas/fuelPanel/Card/CloseButton
wait 1
click MenuCanvas/Menu/MainPanel/settingsButton
wait 1
audit the settings
click MenuCanvas/Settings/SettingsPanel/Card/ControlsButton
wait 1
audit the controls page
click MenuCanvas/ControlsPage/ControlsCard/ControlsDone
wait 1
click MenuCanvas/Settings/SettingsPanel/Card/BackButton
wait 1
click MenuCanvas/Menu/MainPanel/raceButton
wait 1.5
click MenuCanvas/Menu/racePanel/Chapter0/bottomPanel/StartButton
wait-scene ZK_City_Night 10
wait 1
audit the race at the line
drive perfect 60 until 3
audit the race under way
drive perfect 60
wait 2.5
audit the interstitial advert
wait 3
click Interstitial/Card/closeButton
wait 1
audit the result
click RaceCanvas/WinnerScreen/ResultPanel/SlipButton
wait 1
audit the time slip and chart
click RaceCanvas/TimeSlip/SlipOverlay/SlipClose
load-scene ZK_Garage
wait-scene ZK_Garage 10
wait 1.5
click MenuCanvas/Menu/MainPanel/garageButton
wait 1.5
audit the garage, a best run on the bests card
click MenuCanvas/Menu/garagePanel/PersonalBests/ExportButton
wait 0.5
click MenuCanvas/ExportPage/ExportPageCard/Best1/Export
wait 0.3
audit the export page, a run exported
click MenuCanvas/ExportPage/ExportPageCard/ExportPageBack
wait 0.3
click MenuCanvas/Menu/garagePanel/PersonalBests/ChallengesButton
wait 0.5
audit the challenges page, an empty folder
click MenuCanvas/ChallengePage/ChallengePageCard/ChallengePageBack
wait 0.3
challenge files
click MenuCanvas/Menu/garagePanel/PersonalBests/ChallengesButton
wait 0.5
click MenuCanvas/ChallengePage/ChallengePageCard/File2
wait 0.3
audit the challenges page, a damaged file refused
click MenuCanvas/ChallengePage/ChallengePageCard/File3
wait 0.3
audit the challenges page, another build's file
click MenuCanvas/ChallengePage/ChallengePageCard/RaceChallenge
wait-scene ZK_City_Night 10
drive perfect 60
wait 8
click RaceCanvas/WinnerScreen/ResultPanel/SlipButton
wait 1
audit the time slip of a challenge
)";

// A new player's first race, with the tutorial's hints.
constexpr const char* kTutorialTour = R"(
pref set FirstTutorialRun int 1
start
wait-scene ZK_City_Night 10
wait 1
audit the tutorial race, the first hint
press RaceCanvas/Gas
wait 8
frames 20
audit the tutorial race, frozen for the shift
)";

// Test and tune from the race panel: the practice card, the tree at the
// line, lit and after a red light, and the history over the result. On
// the desert strip only the practice's own graphics are held to it: the
// audit takes the 3D view as the camera's sky-blue clear colour, which the
// race screen's see-through controls are not drawn for.
constexpr const char* kPracticeTour = R"(
pref set FirstTutorialRun int 0
pref set MenuTutorialFinished int 1
start
wait-scene ZK_Garage 10
wait 1.5
click MenuCanvas/Menu/MainPanel/storeButton
wait 1.5
click MenuCanvas/Menu/salonPanel/SalonCard/BuyCarButton
wait 0.3
click PurchaseCanvas/Question/Card/ConfirmBuy
wait 0.5
click MenuCanvas/Menu/salonPanel/backButton
wait 1.5
click MenuCanvas/Menu/MainPanel/raceButton
wait 1.5
click MenuCanvas/Menu/racePanel/Chapter0/bottomPanel/TestAndTune
wait 0.5
audit the practice card, no runs yet
click MenuCanvas/PracticeCard/Choices/Pro
click MenuCanvas/PracticeCard/Choices/PracticeStart
wait-scene ZK_DesertTrack 10
wait 1
audit-practice the practice tree at the line
key down W
wait 1.15
audit-practice the practice tree, the ambers lit
tune leave -0.1
audit-practice the practice tree, a red light
key up W
drive perfect 60
wait 1
audit-practice the practice result and history
click RaceCanvas/PracticeResult/PracticeMenu
wait-scene ZK_Garage 10
wait 1.5
click MenuCanvas/Menu/MainPanel/raceButton
wait 1.5
click MenuCanvas/Menu/racePanel/Chapter0/bottomPanel/TestAndTune
wait 0.5
audit the practice card with a run
)";

// The dashboard's drawn shapes: grounds for its needle, numbers and lamps.
// An unlit lamp is a ground too: it says nothing until it lights.
bool IsGround(const engine::Sprite& sprite) {
    static const std::set<std::string> grounds = {
        "Dial",    "Hub",      "DashboardPanel", "LightBar", "GaugeBar",
        "CuePill", "HintPill", "LightOff",       "CueTrack", "TreeLampOff",
    };
    return grounds.count(sprite.name) > 0;
}

// A language and a screen shape: the layout's own, a phone held sideways and
// a 4:3 tablet.
struct Look {
    const char* language;
    int width, height;
};

std::string NameOf(const Look& look) {
    return std::string(look.language) + "_" + std::to_string(look.width) + "x" +
           std::to_string(look.height);
}

class UiContrastTest : public ::testing::TestWithParam<Look> {
  protected:
    static void SetUpTestSuite() {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        content::RegisterGameContent();
        engine::RegisterUiCommands();
        launcher::RegisterRaceCommands();
        launcher::RegisterServiceCommands();
        strip::Install();
    }

    void SetUp() override {
        game_.emplace("shiftpoint-contrast-" + std::to_string(std::random_device{}()));
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        ASSERT_TRUE(content::SetGameLanguage(GetParam().language));
    }
    void TearDown() override { game_.reset(); }

    // Runs the tour; every audit's failures are reported with the screen.
    void Tour(const char* tour) {
        std::ostringstream out;
        engine::ScriptDriver driver(game_->world(), out);
        std::istringstream lines(tour);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty()) continue;
            if (line == "start") {
                ASSERT_TRUE(game_->world().StartWithScene(content::kStartupScene));
                continue;
            }
            if (line == "challenge files") {
                PutChallengeFiles();
                continue;
            }
            if (line.rfind("audit ", 0) == 0) {
                Check(line.substr(6));
                continue;
            }
            if (line.rfind("audit-practice ", 0) == 0) {
                Check(line.substr(15), "/Practice");
                continue;
            }
            out.str("");
            ASSERT_TRUE(driver.RunLine(line)) << line << ": " << out.str();
        }
    }

    void PutChallengeFiles() {
        namespace fs = std::filesystem;
        const fs::path exports = strip::ExportsFolder();
        ASSERT_TRUE(fs::is_directory(exports));
        const fs::path exported = fs::directory_iterator(exports)->path();
        const fs::path folder = strip::ChallengesFolder();
        fs::create_directories(folder);
        fs::copy_file(exported, folder / "1-friend.shiftrun");
        driving::RunSimulation sim;
        strip::ImportVerdict read = strip::ImportRunFile(exported.string(), sim);
        ASSERT_TRUE(read.run.has_value()) << read.message;
        std::string text = strip::RunFileText(*read.run);
        text[text.find("\"time\":") + 8] ^= 1;  // a figure of the time, damaged
        std::ofstream(folder / "2-damaged.shiftrun") << text;
        read.run->build = "0.0.1+elsewhere";
        std::string error;
        ASSERT_TRUE(
            strip::WriteRunFile((folder / "3-other-build.shiftrun").string(), *read.run, &error))
            << error;
    }

    // `only`: the failures of the graphics whose path holds it, and no
    // others.
    void Check(const std::string& screen, const std::string& only = {}) {
        const Audit audit = contrast::AuditScreen(measure_.advanceFor(), IsGround);
        EXPECT_GT(audit.textsMeasured, 0) << screen << ": nothing to read";
        for (const contrast::Finding& f : audit.failures) {
            if (f.path.find(only) == std::string::npos) continue;
            ADD_FAILURE() << NameOf(GetParam()) << ", " << screen << ": " << contrast::Describe(f);
        }
        for (const contrast::CutText& c : audit.cut) {
            if (c.path.find(only) == std::string::npos) continue;
            ADD_FAILURE() << NameOf(GetParam()) << ", " << screen << ": " << c.path << " \""
                          << c.text << "\" is cut: " << c.why;
        }
        std::printf(
            "%s, %s: lowest text %s; lowest picture %s\n", NameOf(GetParam()).c_str(),
            screen.c_str(), contrast::Describe(audit.worstText).c_str(),
            audit.picturesMeasured ? contrast::Describe(audit.worstPicture).c_str() : "none");
    }

    std::optional<harness::HeadlessGame> game_;
    Measure measure_;
};

TEST_P(UiContrastTest, TheMenusAndTheRaceReadAtEveryStep) { Tour(kMenuTour); }
TEST_P(UiContrastTest, TheTutorialRaceReads) { Tour(kTutorialTour); }
TEST_P(UiContrastTest, TestAndTuneReads) { Tour(kPracticeTour); }

INSTANTIATE_TEST_SUITE_P(Looks, UiContrastTest,
                         ::testing::Values(Look{"English", 1280, 720}, Look{"German", 1280, 720},
                                           Look{"English", 2400, 1080}, Look{"German", 2400, 1080},
                                           Look{"English", 1024, 768}, Look{"German", 1024, 768}),
                         [](const auto& param) { return NameOf(param.param); });

}  // namespace
