/*
 * Connects the chapter panels to the start of a race. OnEnable picks a chapter from the car's
 * tier, and ShowChapter switches its panel on. ButtonStart then finds the RaceManager of the
 * current chapter, asks it whether the race may start, takes a ticket and loads the scene.
 */
#include "menu/race_canvas.h"

#include <algorithm>

#include "app/game_state_manager.h"
#include "app/level_loader.h"
#include "data/car_template.h"
#include "data/data_manager.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "menu/race_manager.h"
#include "race/flow/game_play_controller.h"

RaceCanvas::RacePanelEvent RaceCanvas::OnButtonStart;

namespace {

// Indexed by chapter from 0, so it must keep the order and length of chapters.
constexpr ZK_Scene kChapterScenes[] = {ZK_Scene::ZK_City_Night, ZK_Scene::ZK_MCP_Night,
                                       ZK_Scene::ZK_MCP_Night_2};

}  // namespace

void RaceCanvas::OnEnable() {
    startAccepted_ = false;
    const ZK_CarTemplate* car =
        DataManager::Instance ? DataManager::Instance->currentlyUsingCar : nullptr;
    const std::int32_t last = static_cast<std::int32_t>(chapters.size()) - 1;
    // Tiers count from 1 and chapters from 0: tier 2 opens index 1, tier 5 is held at 2, and no
    // car gives 0.
    ShowChapter(std::clamp(car ? car->Tier - 1 : 0, 0, last));
}

void RaceCanvas::ShowChapter(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(chapters.size())) return;
    for (const auto& panel : chapters) {
        if (panel) panel->SetActive(false);
    }
    if (chapters[static_cast<std::size_t>(index)])
        chapters[static_cast<std::size_t>(index)]->SetActive(true);
}

RaceManager* RaceCanvas::ManagerOf(std::int32_t chapter) const {
    if (chapter < 0 || chapter >= static_cast<std::int32_t>(chapters.size())) return nullptr;
    engine::GameObject* panel = chapters[static_cast<std::size_t>(chapter)].Get();
    return panel ? panel->GetComponent<RaceManager>() : nullptr;
}

void RaceCanvas::ButtonStart() {
    DataManager* data = DataManager::Instance;
    if (!data) return;
    ZK_PlayerData& player = ZK_PlayerData::Instance();
    const std::int32_t tickets = player.MultiplayerTickets();
    RaceManager* manager = ManagerOf(data->currentChapter);
    if (tickets > 0 && manager && manager->RacePanelSequenceDone) {
        if (startAccepted_ || !manager->CanStartRace()) return;
        // Set only after CanStartRace has agreed, so a refused press can be tried again.
        startAccepted_ = true;
        OnButtonStart.Raise();
        ZK_GamePlayController::Mode = ZK_GameMode::SinglePlayer;
        player.SetMultiplayerTickets(tickets - 1);
        GameStateManager::OnLevelLoading.Raise();
        // ManagerOf found a manager, so currentChapter is within 0 to 2 here.
        ZK_LevelLoader::LoadLevel(kChapterScenes[data->currentChapter]);
    } else if (tickets <= 0) {
        if (fuelPanel) fuelPanel->SetActive(true);
    }
}
