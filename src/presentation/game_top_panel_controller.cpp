/*
 * Turns the z positions of the player's and the rival's cars into dots on a strip, with a coloured
 * bar spanning the gap between them. Each frame, Update gathers the race, the player's car and
 * both track ends, and leaves the strip as it was if one is absent. Progress gives each car's
 * share of the way, which the strip's width scales to an x offset.
 */
#include "presentation/game_top_panel_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/ghost_car_manager.h"
#include "race/flow/player_spawn_point.h"
#include "race/flow/track_finish_point.h"

namespace {

// The leader's colours (the palette's go and stop).
constexpr engine::Color kLeading{0.231f, 0.820f, 0.435f, 1.0f};
constexpr engine::Color kTrailing{1.0f, 0.231f, 0.231f, 1.0f};

}  // namespace

float GameTopPanelController::Progress(float z, float start, float finish) {
    // Written as a negation so that NaN ends are refused along with equal or reversed ones,
    // keeping the division below from a zero span.
    if (!(finish > start)) return 0.0f;
    return std::clamp((z - start) / (finish - start), 0.0f, 1.0f);
}

void GameTopPanelController::Update() {
    if (!progressTrack || !playerDot) return;
    ZK_GamePlayController* race = ZK_GamePlayController::Instance();
    ZK_DragCarController* player = race ? race->Player() : nullptr;
    // Looked up while the reference is empty, then kept for later frames.
    if (!start_) start_ = engine::FindObjectOfType<PlayerSpawnPoint>();
    if (!finish_) finish_ = engine::FindObjectOfType<TrackFinishPoint>();
    if (!player || !start_ || !finish_) return;
    const float start = start_->transform()->Position().z;
    const float finish = finish_->transform()->Position().z;
    const float width = progressTrack->sizeDelta().x;
    const float y = playerDot->anchoredPosition().y;
    // On a 400-unit track starting at z 0, a car at z 100 is a quarter along, so an 800-wide strip
    // puts its dot at x 200.
    const float own = Progress(player->transform()->Position().z, start, finish) * width;
    playerDot->SetAnchoredPosition({own, y});

    ZK_GhostCarManager* ghost = race->GhostManager();
    ZK_Bot* bot = ghost ? ghost->botRacer.Get() : nullptr;
    if (rivalDot) rivalDot->gameObject()->SetActive(bot != nullptr);
    if (gapBar) gapBar->gameObject()->SetActive(bot != nullptr);
    if (!bot) return;
    const float rival = Progress(bot->transform()->Position().z, start, finish) * width;
    if (rivalDot) rivalDot->SetAnchoredPosition({rival, rivalDot->anchoredPosition().y});
    if (gapBar) {
        gapBar->SetAnchoredPosition({std::min(own, rival), gapBar->anchoredPosition().y});
        gapBar->SetSizeDelta({std::fabs(own - rival), gapBar->sizeDelta().y});
    }
    // A tie counts as leading, including when both cars are clamped at the finish.
    if (gapFill) gapFill->color = own >= rival ? kLeading : kTrailing;
}
