// The places the game's scenes offer to add-ons, as the scenes build them.

#include "content/scene_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/game_content.h"
#include "data/game_scenes.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "harness/headless_game.h"
#include "presentation/race_key_bindings.h"

namespace {

using content::SceneSlot;
using content::SlotsOf;

// A set folds equal tags into one, so a caller that cares about duplicates must also check the
// number of slots.
std::set<int> Tags(SceneSlot slot) {
    std::set<int> tags;
    for (const content::OfferedSlot& s : SlotsOf(slot)) tags.insert(s.tag);
    return tags;
}

// Loads the menu and then a race in one running game, so it also shows that SlotsOf answers for
// the current scene and keeps nothing of the one before.
TEST(SceneSlots, EverySceneOffersThePlacesAddOnsBuildOn) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    content::RegisterGameContent();
    harness::HeadlessGame game("scene-slots");
    game.Boot();
    engine::SceneManager::LoadScene("ZK_Garage");
    // The load is given a few frames to take effect; the assert on the active scene's name then
    // stops the test before slots of the wrong scene are judged.
    game.world().Frames(3, harness::HeadlessGame::kFrame);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "ZK_Garage");
    EXPECT_FALSE(SlotsOf(SceneSlot::RaceChoice).empty());
    EXPECT_EQ(SlotsOf(SceneSlot::Garage).size(), 1u);
    EXPECT_EQ(SlotsOf(SceneSlot::Settings).size(), 1u);
    EXPECT_TRUE(SlotsOf(SceneSlot::RaceResult).empty()) << "a race's place in the menu";

    engine::SceneManager::LoadScene("ZK_City_Night");
    game.world().Frames(3, harness::HeadlessGame::kFrame);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "ZK_City_Night");
    EXPECT_TRUE(SlotsOf(SceneSlot::Garage).empty()) << "the menu's places went with it";
    EXPECT_EQ(SlotsOf(SceneSlot::RaceResult).size(), 1u);
    // Each tile's key label says which control it names, each hint line which it is.
    using C = RaceControl;
    EXPECT_EQ(Tags(SceneSlot::RaceControlKeys),
              (std::set<int>{static_cast<int>(C::Gas), static_cast<int>(C::GearUp),
                             static_cast<int>(C::GearDown), static_cast<int>(C::Nitro)}));
    // Together with the four different tags above, a count of four means that no control is
    // offered twice.
    EXPECT_EQ(SlotsOf(SceneSlot::RaceControlKeys).size(), 4u);
    EXPECT_EQ(Tags(SceneSlot::RaceControlsHint), (std::set<int>{0, 1}));
    // A hint's slot must sit on the object that carries the Text itself, not on a container around
    // it.
    for (const content::OfferedSlot& s : SlotsOf(SceneSlot::RaceControlsHint))
        EXPECT_NE(s.at->gameObject()->GetComponent<engine::Text>(), nullptr);
}

}  // namespace

namespace {

// Looks the names up in the registry only; no scene is loaded, so no game has to be booted.
TEST(GameScenes, EveryNamedSceneIsRegisteredUnderItsName) {
    content::RegisterGameContent();
    EXPECT_NE(engine::SceneRegistry::Find(std::string(kStartupSceneName)), nullptr);
    EXPECT_NE(engine::SceneRegistry::Find(std::string(kMenuSceneName)), nullptr);
    std::set<std::string_view> names;
    for (ZK_Scene scene : kRaceScenes) {
        EXPECT_NE(engine::SceneRegistry::Find(std::string(SceneName(scene))), nullptr)
            << SceneName(scene);
        names.insert(SceneName(scene));
    }
    names.insert(kMenuSceneName);
    // The set drops repeats, so a name shared by two race scenes, or by a race scene and the menu,
    // leaves it short: four race scenes would need five names. The start-up scene is not part of
    // this count.
    EXPECT_EQ(names.size(), std::size(kRaceScenes) + 1) << "two scenes of one name";
}

}  // namespace
