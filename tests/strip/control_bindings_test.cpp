#include "strip/control_bindings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"

namespace strip {
namespace {

using engine::KeyCode;

TEST(ControlBindings, DefaultsGiveEveryActionAKeyAndAButton) {
    const ControlBindings b = ControlBindings::Defaults();
    for (RaceControl action : ControlBindings::kOrder) {
        EXPECT_NE(b.Key(action, 0), KeyCode::None) << ActionName(action);
        EXPECT_NE(b.Key(action, 1), KeyCode::None) << ActionName(action);
    }
    EXPECT_EQ(b.RaceBindings().size(), 12u);
}

TEST(ControlBindings, ConflictsAreRefused) {
    ControlBindings b = ControlBindings::Defaults();
    EXPECT_FALSE(b.Bind(RaceControl::Nitro, 0, KeyCode::Space)) << "Space is the gas";
    EXPECT_EQ(b.Key(RaceControl::Nitro, 0), KeyCode::N);
    EXPECT_FALSE(b.Bind(RaceControl::Nitro, 0, KeyCode::GamepadX)) << "the other slot holds it";
    EXPECT_TRUE(b.Bind(RaceControl::Nitro, 0, KeyCode::N)) << "its own key again is fine";
    EXPECT_FALSE(b.Bind(RaceControl::Nitro, 2, KeyCode::F)) << "no third slot";
    EXPECT_FALSE(b.Bind(RaceControl::Nitro, 0, KeyCode::None));
    // Freed, the key can move.
    b.Clear(RaceControl::Gas, 0);
    EXPECT_TRUE(b.Bind(RaceControl::Nitro, 0, KeyCode::Space));
    const auto holder = b.Holder(KeyCode::Space, RaceControl::Gas, 0);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->first, RaceControl::Nitro);
}

TEST(ControlBindings, TextRoundTripsAndRefusesWhatWeDidNotWrite) {
    ControlBindings b = ControlBindings::Defaults();
    b.Clear(RaceControl::Menu, 1);
    ASSERT_TRUE(b.Bind(RaceControl::GearUp, 0, KeyCode::UpArrow));
    const std::optional<ControlBindings> back = ControlBindings::FromText(b.ToText());
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == b);
    for (const char* bad : {"", "Gas=Space", "Gas=Space,W;Gas=E,Q",
                            "Gas=Warp,;GearUp=,;GearDown=,;Nitro=,;Restart=,;Menu=,",
                            "Gas=Space,Space;GearUp=,;GearDown=,;Nitro=,;Restart=,;Menu=,",
                            "Gas=Space,W,X;GearUp=,;GearDown=,;Nitro=,;Restart=,;Menu=,"}) {
        EXPECT_FALSE(ControlBindings::FromText(bad)) << bad;
    }
}

TEST(ControlBindings, StoredBindingsDriveTheRaceTableAndSurviveARestart) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("shiftpoint-controls-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    engine::DataFolder::SetPath(dir.string());
    {
        engine::World world;
        ControlBindings b = ControlBindings::Stored();
        EXPECT_TRUE(b == ControlBindings::Defaults());
        b.Clear(RaceControl::GearUp, 0);
        ASSERT_TRUE(b.Bind(RaceControl::GearUp, 0, KeyCode::K));
        b.Store();
        engine::PreferenceStore::Instance().Flush();
    }
    {
        engine::World world;
        ApplyStoredBindings();
        bool found = false;
        for (const RaceKeyBinding& k : RaceKeyBindings::Current()) {
            if (k.key == KeyCode::K) found = k.control == RaceControl::GearUp;
            EXPECT_NE(k.key, KeyCode::E) << "the replaced key no longer shifts";
        }
        EXPECT_TRUE(found);
        engine::PreferenceStore::Instance().SetString(ControlBindings::kPrefKey, "nonsense");
        EXPECT_TRUE(ControlBindings::Stored() == ControlBindings::Defaults());
    }
    RaceKeyBindings::ResetToDefaults();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace strip
