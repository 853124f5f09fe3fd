#pragma once
// The game headless on a data folder of its own under the temp folder, the
// way the launcher starts it: the data folder set before anything touches
// it, fresh player data and input, a world with UI and physics, and the
// world's preference store loaded on the folder, empty. Boot() then builds what the
// start-up scene keeps (its marker and the DataManager) and runs past
// start-up; a caller that starts from the real start-up scene loads it
// instead. Shared by the benchmarks and the tests that drive whole scenes.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"

class DataManager;

namespace harness {

class HeadlessGame {
  public:
    // The frame the game is run at while it stands still.
    static constexpr double kFrame = 1.0 / 60.0;

    // `folderName` names the data folder under the temp folder; whatever an
    // earlier run left there is removed first.
    explicit HeadlessGame(const std::string& folderName);
    // The world goes before its folder, so nothing writes into a folder
    // that is gone.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The start-up scene's objects, run for 0.6 s: the game in the menu's
    // stead, its DataManager loaded.
    DataManager* Boot();

    engine::World& world() { return *world_; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::optional<engine::World> world_;
    std::optional<engine::UiSystem> ui_;
    std::optional<engine::PhysicsWorld> physics_;
};

}  // namespace harness
