/*
 * Checks the player's race controls from a single slot up to the table the race reads. A
 * ControlBindings value holds two key slots and one pad slot for each action; Bind and Clear
 * change it, ToText and FromText carry it through text, and Store and Stored keep that text in the
 * preference store. ApplyStoredBindings then hands it to RaceKeyBindings, while ControlsPage edits
 * it one press at a time. The tests that use the store point the data folder at a fresh temporary
 * directory before they create a world, and remove it at the end.
 */
#include "strip/control_bindings.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "engine/ui/text.h"
#include "strip/screens.h"
#include "uikit/x_localization.h"

namespace strip {
namespace {

using engine::KeyCode;

// What one action should hold, in slot order: first key, second key, pad button. KeyCode::None
// stands for an empty slot.
struct Row {
    RaceControl action;
    std::array<KeyCode, ControlBindings::kSlots> slots;
};

// Compares only the actions listed in the rows, so a case may name just those it is about. The
// message gives the action, the slot and the key found there.
void ExpectSlots(const ControlBindings& b, const std::vector<Row>& rows, const std::string& what) {
    for (const Row& r : rows) {
        for (int s = 0; s < ControlBindings::kSlots; ++s) {
            EXPECT_EQ(b.Key(r.action, s), r.slots[static_cast<std::size_t>(s)])
                << what << ": " << ActionName(r.action) << " slot " << s << " holds "
                << engine::KeyName(b.Key(r.action, s));
        }
    }
}

// No key or button appears twice here, which the refusal test relies on when it tries to take one
// from another action. Restart is the one action without a second key.
const std::vector<Row> kDefaults = {
    {RaceControl::Gas, {KeyCode::Space, KeyCode::W, KeyCode::GamepadRightTrigger}},
    {RaceControl::GearUp, {KeyCode::E, KeyCode::UpArrow, KeyCode::GamepadA}},
    {RaceControl::GearDown, {KeyCode::Q, KeyCode::DownArrow, KeyCode::GamepadB}},
    {RaceControl::Nitro, {KeyCode::N, KeyCode::LeftShift, KeyCode::GamepadX}},
    {RaceControl::Restart, {KeyCode::R, KeyCode::None, KeyCode::GamepadY}},
    {RaceControl::Menu, {KeyCode::Escape, KeyCode::Return, KeyCode::GamepadStart}},
};

// The earlier form has two fields per action and the current one three. On reading, a button moves
// to the pad slot and an empty second key is filled from the defaults, unless another action
// already uses that key: with Nitro=Return, Menu gets no second key, because Return was its
// default.
TEST(ControlBindings, DefaultsAndTheEarlierTwoSlotFormRead) {
    ExpectSlots(ControlBindings::Defaults(), kDefaults, "defaults");
    EXPECT_EQ(ControlBindings::Defaults().RaceBindings().size(),
              RaceKeyBindings::Defaults().size());

    struct Case {
        const char* what;
        const char* text;
        // Actions left out are not checked; the last case lists only Nitro and Menu.
        std::vector<Row> expected;
    };
    // In the second case GearUp=GamepadY,GamepadA puts Y, the first button, in the pad slot and A
    // in the first key slot, and UpArrow fills the second. Gas=W,F has both key slots taken, so
    // its pad slot stays empty. Nitro=, has nothing of its own and gets only LeftShift, since
    // neither the first key nor the pad button is filled from the defaults.
    const Case cases[] = {
        {"the earlier defaults get their second keys back",
         "Gas=Space,GamepadRightTrigger;GearUp=E,GamepadA;GearDown=Q,GamepadB;"
         "Nitro=N,GamepadX;Restart=R,GamepadY;Menu=Escape,GamepadStart",
         kDefaults},
        {"two keys, two buttons, a button first, cleared slots",
         "Gas=W,F;GearUp=GamepadY,GamepadA;GearDown=,GamepadB;Nitro=,;Restart=GamepadX,R;"
         "Menu=Escape,",
         {{RaceControl::Gas, {KeyCode::W, KeyCode::F, KeyCode::None}},
          // The second button keeps a key slot: nothing the player bound is lost.
          {RaceControl::GearUp, {KeyCode::GamepadA, KeyCode::UpArrow, KeyCode::GamepadY}},
          {RaceControl::GearDown, {KeyCode::None, KeyCode::DownArrow, KeyCode::GamepadB}},
          {RaceControl::Nitro, {KeyCode::None, KeyCode::LeftShift, KeyCode::None}},
          {RaceControl::Restart, {KeyCode::R, KeyCode::None, KeyCode::GamepadX}},
          {RaceControl::Menu, {KeyCode::Escape, KeyCode::Return, KeyCode::None}}}},
        {"a default second key the player put elsewhere stays there",
         "Gas=Space,GamepadRightTrigger;GearUp=E,GamepadA;GearDown=Q,GamepadB;"
         "Nitro=Return,GamepadX;Restart=R,GamepadY;Menu=Escape,GamepadStart",
         {{RaceControl::Nitro, {KeyCode::Return, KeyCode::LeftShift, KeyCode::GamepadX}},
          {RaceControl::Menu, {KeyCode::Escape, KeyCode::None, KeyCode::GamepadStart}}}},
    };
    for (const Case& c : cases) {
        const std::optional<ControlBindings> b = ControlBindings::FromText(c.text);
        ASSERT_TRUE(b) << c.what;
        ExpectSlots(*b, c.expected, c.what);
        // Written again, it reads back the same in the current form.
        const std::optional<ControlBindings> again = ControlBindings::FromText(b->ToText());
        ASSERT_TRUE(again) << c.what << ": " << b->ToText();
        EXPECT_TRUE(*again == *b) << c.what;
    }
}

TEST(ControlBindings, ConflictsAndTheWrongKindAreRefused) {
    ControlBindings b = ControlBindings::Defaults();
    // The last valid slot index; one more is out of range and must be refused.
    const int pad = ControlBindings::kPadSlot;
    EXPECT_FALSE(b.Bind(RaceControl::Nitro, 0, KeyCode::Space)) << "Space is the gas";
    EXPECT_FALSE(b.Bind(RaceControl::Nitro, 1, KeyCode::W)) << "so is W";
    EXPECT_FALSE(b.Bind(RaceControl::Nitro, pad, KeyCode::GamepadA)) << "Pad A shifts up";
    EXPECT_FALSE(b.Bind(RaceControl::Nitro, 0, KeyCode::GamepadX)) << "a button in a key slot";
    EXPECT_FALSE(b.Bind(RaceControl::Nitro, pad, KeyCode::F)) << "a key in the pad slot";
    // A key may not sit twice in the table, even when both slots belong to the same action.
    EXPECT_FALSE(b.Bind(RaceControl::Nitro, 0, KeyCode::LeftShift)) << "its own other slot";
    EXPECT_FALSE(b.Bind(RaceControl::Nitro, pad + 1, KeyCode::F)) << "no fourth slot";
    // Emptying a slot is the work of Clear; Bind does not accept None as a key.
    EXPECT_FALSE(b.Bind(RaceControl::Nitro, 0, KeyCode::None));
    // A refused Bind must change nothing, not even the slot it was aimed at.
    ExpectSlots(b, kDefaults, "after refusals");
    EXPECT_TRUE(b.Bind(RaceControl::Nitro, 0, KeyCode::N)) << "its own key again is fine";
    EXPECT_TRUE(b.Bind(RaceControl::Restart, 1, KeyCode::F));
    // Freed, the key can move.
    b.Clear(RaceControl::Gas, 1);
    EXPECT_TRUE(b.Bind(RaceControl::Nitro, 0, KeyCode::W));
    // Asked on behalf of the gas slot that gave W up, the answer is the action and slot that hold
    // it now.
    const auto holder = b.Holder(KeyCode::W, RaceControl::Gas, 1);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->first, RaceControl::Nitro);
    EXPECT_EQ(holder->second, 0);
}

TEST(ControlBindings, TextRoundTripsAndRefusesWhatWeDidNotWrite) {
    ControlBindings b = ControlBindings::Defaults();
    // Leaves one empty pad slot and one empty key slot, so the text has to keep the position of a
    // gap and not only the keys.
    b.Clear(RaceControl::Menu, ControlBindings::kPadSlot);
    b.Clear(RaceControl::GearUp, 1);
    ASSERT_TRUE(b.Bind(RaceControl::GearUp, 0, KeyCode::K));
    const std::optional<ControlBindings> back = ControlBindings::FromText(b.ToText());
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == b);
    // In turn: empty text, missing actions, an action given twice, an unknown key name, one key
    // twice in an action, four slots, a key in the pad slot, and a three-slot text in which one
    // action has only two.
    for (const char* bad : {"", "Gas=Space", "Gas=Space,W;Gas=E,Q",
                            "Gas=Warp,;GearUp=,;GearDown=,;Nitro=,;Restart=,;Menu=,",
                            "Gas=Space,Space;GearUp=,;GearDown=,;Nitro=,;Restart=,;Menu=,",
                            "Gas=Space,W,X,Y;GearUp=,,;GearDown=,,;Nitro=,,;Restart=,,;Menu=,,",
                            "Gas=Space,W,F;GearUp=,,;GearDown=,,;Nitro=,,;Restart=,,;Menu=,,",
                            "Gas=Space,W,;GearUp=E,;GearDown=,,;Nitro=,,;Restart=,,;Menu=,,"}) {
        EXPECT_FALSE(ControlBindings::FromText(bad)) << bad;
    }
}

TEST(ControlBindings, StoredBindingsDriveTheRaceTableAndSurviveARestart) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("shiftpoint-controls-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    // Set before the first world exists, so the store starts out empty and Stored gives the
    // defaults.
    engine::DataFolder::SetPath(dir.string());
    {
        engine::World world;
        ControlBindings b = ControlBindings::Stored();
        EXPECT_TRUE(b == ControlBindings::Defaults());
        // Both key slots are emptied before K goes in, so E and UpArrow must be missing from the
        // race table later on.
        b.Clear(RaceControl::GearUp, 0);
        b.Clear(RaceControl::GearUp, 1);
        ASSERT_TRUE(b.Bind(RaceControl::GearUp, 0, KeyCode::K));
        b.Store();
        // Puts the text on disk before this world ends, since the next one stands for a new start
        // of the game.
        engine::PreferenceStore::Instance().Flush();
    }
    {
        engine::World world;
        ApplyStoredBindings();
        bool found = false;
        for (const RaceKeyBinding& k : RaceKeyBindings::Current()) {
            // K must be present and tied to GearUp; bound to another control it would leave found
            // false.
            if (k.key == KeyCode::K) found = k.control == RaceControl::GearUp;
            EXPECT_NE(k.key, KeyCode::E) << "the replaced key no longer shifts";
            EXPECT_NE(k.key, KeyCode::UpArrow) << "the cleared key no longer shifts";
        }
        EXPECT_TRUE(found);
        engine::PreferenceStore::Instance().SetString(ControlBindings::kPrefKey, "nonsense");
        EXPECT_TRUE(ControlBindings::Stored() == ControlBindings::Defaults());
    }
    // The race table outlives the worlds made here, so without this later tests would still shift
    // with K.
    RaceKeyBindings::ResetToDefaults();
    std::filesystem::remove_all(dir);
}

TEST(ControlBindings, ThePageBindsOnlyTheKindItsColumnTakes) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("shiftpoint-controls-page-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    engine::DataFolder::SetPath(dir.string());
    {
        engine::World world;
        auto* page = engine::GameObject::Create("ControlsPage")->AddComponent<ControlsPage>();
        page->Listen(RaceControl::GearUp, ControlBindings::kPadSlot);
        // Press returns whether the key was taken. A refused press leaves the page listening for
        // the same slot, so the player can simply try another.
        EXPECT_FALSE(page->Press(KeyCode::F)) << "a key for the pad's column";
        EXPECT_FALSE(page->Press(KeyCode::GamepadB)) << "the gear down button";
        ASSERT_TRUE(page->Listening()) << "the column still waits for a button";
        // Every button is taken by default; the restart's is freed for it.
        EXPECT_FALSE(page->Press(KeyCode::GamepadY));
        // Restart gives up Y first, and then the page is told again which slot to listen for
        // before the press is repeated.
        page->ClearSlot(RaceControl::Restart, ControlBindings::kPadSlot);
        page->Listen(RaceControl::GearUp, ControlBindings::kPadSlot);
        EXPECT_TRUE(page->Press(KeyCode::GamepadY));
        EXPECT_FALSE(page->Listening());
        page->Listen(RaceControl::Restart, 1);
        EXPECT_FALSE(page->Press(KeyCode::GamepadA)) << "a button for a key column";
        EXPECT_TRUE(page->Press(KeyCode::F));
        // Store is not called anywhere in this test: an accepted press must have stored the
        // bindings by itself.
        const ControlBindings stored = ControlBindings::Stored();
        EXPECT_EQ(stored.Key(RaceControl::GearUp, ControlBindings::kPadSlot), KeyCode::GamepadY);
        EXPECT_EQ(stored.Key(RaceControl::Restart, 1), KeyCode::F);
        EXPECT_EQ(stored.Key(RaceControl::GearUp, 0), KeyCode::E) << "the keys are untouched";
    }
    RaceKeyBindings::ResetToDefaults();
    std::filesystem::remove_all(dir);
}

// Bindings the store holds but cannot be read fall back to the defaults,
// and the controls page says so instead of its usual hint, until bindings
// are stored again.
TEST(ControlBindings, ThePageTellsWhenTheStoredBindingsCouldNotBeRead) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("shiftpoint-controls-unread-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    engine::DataFolder::SetPath(dir.string());
    {
        engine::World world;
        // A text cut off in the middle: "Spa" names no key and the other five actions are missing.
        engine::PreferenceStore::Instance().SetString(ControlBindings::kPrefKey, "Gas=Spa");
        world.BeginConstruction();
        engine::GameObject* root = engine::GameObject::Create("ControlsPage");
        // Built inactive so that the message field is in place before the page is switched on,
        // which is when the hint is expected to be written.
        root->SetActive(false);
        auto* page = root->AddComponent<ControlsPage>();
        page->message =
            engine::GameObject::Create("message", root->transform())->AddComponent<engine::Text>();
        world.EndConstruction();
        root->SetActive(true);
        EXPECT_TRUE(page->Bindings() == ControlBindings::Defaults());
        const std::string unreadable = XLocalization::Get("strip.controls.unreadable");
        EXPECT_EQ(page->message->text, unreadable);
        page->RestoreDefaults();
        // On disk at once: a game ended by force right after still has it.
        engine::PreferenceStore onDisk((dir / "prefs.json").string());
        EXPECT_EQ(onDisk.GetString(ControlBindings::kPrefKey),
                  ControlBindings::Defaults().ToText());
        // Switching the page off and on makes it choose its message again, now from a text that
        // can be read.
        root->SetActive(false);
        root->SetActive(true);
        EXPECT_NE(page->message->text, unreadable) << "stored again, readable again";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace strip
