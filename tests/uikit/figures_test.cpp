// The one way figures are written: the same time and speed read the same
// everywhere, follow the language's decimal mark and the chosen unit, and
// key names come from the language table.

#include "uikit/figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "uikit/x_localization.h"

namespace {

class FiguresTest : public ::testing::Test {
  protected:
    // The unit is a preference: kept in a folder of the test's own.
    FiguresTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "shiftpoint-figures-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        engine::DataFolder::SetPath(folder_);
        engine::PreferenceStore::Instance().Load(folder_ + "/prefs.json");
        XLocalization::Reset();
    }
    ~FiguresTest() override {
        XLocalization::Reset();
        engine::PreferenceStore::Instance().DeleteAll();
        engine::PreferenceStore::Instance().Load(folder_ + "/unused-prefs.json");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // A German-like table: decimal comma, translated key names.
    static void UseGerman() {
        XLocalization::Parse(
            "figure.decimal = ,\nfigure.kmh = km/h\nfigure.mph = mph\n"
            "key.Space = Leertaste\nkey.UpArrow = Hoch\n");
        XLocalization::localizationLoaded = true;
    }

    std::string folder_;
    engine::World world;
    engine::LogCapture log;
};

TEST_F(FiguresTest, TimesAreSecondsToTheThousandthWithTheLanguagesMark) {
    struct Case {
        float seconds;
        const char* english;
        const char* german;
    } cases[] = {
        {14.151f, "14.151", "14,151"},     {14.1504f, "14.150", "14,150"},
        {75.5f, "75.500", "75,500"},                                   // minutes are not split off
        {0.0f, "0.000", "0,000"},          {-0.2f, "0.000", "0,000"},  // no negative clock
        {std::nanf(""), "0.000", "0,000"},
    };
    for (const Case& c : cases) {
        XLocalization::Reset();
        EXPECT_EQ(figures::Seconds(c.seconds), c.english) << c.seconds;
        UseGerman();
        EXPECT_EQ(figures::Seconds(c.seconds), c.german) << c.seconds;
    }
    UseGerman();
    EXPECT_EQ(figures::SecondsWithUnit(9.87f), "9,870 s");
    EXPECT_EQ(figures::NoSeconds(), "--,---");
    // Metres of a margin: a figure that rounds to zero is never "-0".
    EXPECT_EQ(figures::Decimal(-0.0004, 3), "0,000");
    EXPECT_EQ(figures::Decimal(-1.26, 1), "-1,3");
}

TEST_F(FiguresTest, SpeedsFollowTheChosenUnitAndStayInOneUnitPerFigure) {
    const float mps = 154.7f / 3.6f;  // a quarter-mile trap
    EXPECT_EQ(figures::CurrentSpeedUnit(), figures::SpeedUnit::Kmh);
    EXPECT_EQ(figures::Speed(mps), "154.7 km/h");
    EXPECT_EQ(figures::SpeedNumber(mps), "154");  // a speedometer truncates
    EXPECT_EQ(figures::SpeedUnitName(), "km/h");

    int told = 0;
    figures::OnSpeedUnitChanged().Subscribe([&told] { ++told; });
    figures::SetSpeedUnit(figures::SpeedUnit::Mph);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString(figures::kSpeedUnitPrefKey), "mph");
    EXPECT_EQ(figures::CurrentSpeedUnit(), figures::SpeedUnit::Mph);
    EXPECT_EQ(figures::Speed(mps), "96.1 mph");
    EXPECT_EQ(figures::SpeedNumber(mps), "96");
    UseGerman();
    EXPECT_EQ(figures::Speed(mps), "96,1 mph");
    EXPECT_EQ(figures::Speed(mps, figures::SpeedUnit::Kmh), "154,7 km/h");
    EXPECT_EQ(figures::SpeedNumber(-3.0f), "0");
    figures::OnSpeedUnitChanged().Clear();

    // Anything else stored reads as the default unit.
    engine::PreferenceStore::Instance().SetString(figures::kSpeedUnitPrefKey, "furlongs");
    EXPECT_EQ(figures::CurrentSpeedUnit(), figures::SpeedUnit::Kmh);
}

TEST_F(FiguresTest, KeyNamesComeFromTheTableWithEnglishWithoutOne) {
    using engine::KeyCode;
    struct Case {
        KeyCode key;
        const char* english;
        const char* german;
    } cases[] = {
        {KeyCode::Space, "Space", "Leertaste"},
        {KeyCode::UpArrow, "Up", "Hoch"},
        {KeyCode::LeftShift, "Left Shift", "Left Shift"},  // not in this table
        {KeyCode::E, "E", "E"},
        {KeyCode::Alpha7, "7", "7"},
        {KeyCode::GamepadRightTrigger, "Pad RT", "Pad RT"},
        {KeyCode::None, "-", "-"},
    };
    for (const Case& c : cases) {
        XLocalization::Reset();
        EXPECT_EQ(figures::KeyLabel(c.key), c.english);
        UseGerman();
        EXPECT_EQ(figures::KeyLabel(c.key), c.german);
    }
}

}  // namespace
