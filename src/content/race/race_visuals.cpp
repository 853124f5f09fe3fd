#include "content/race/race_visuals.h"

#include "content/race/dashboard_ui.h"
#include "content/race/tracks/track_kit.h"
#include "content/race/tracks/tracks.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "presentation/dashboard_controller.h"
#include "presentation/game_play_camera.h"
#include "presentation/race_effects.h"
#include "presentation/race_look_point.h"

namespace content {

void BuildTrackEnvironment(TrackLook look, engine::Transform* track) {
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    switch (look) {
        case TrackLook::CityNight:
            track::BuildCityNight(track);
            break;
        case TrackLook::IndustrialNight:
            track::BuildIndustrialNight(track);
            break;
        case TrackLook::HarbourNight:
            track::BuildHarbourNight(track);
            break;
        case TrackLook::Desert:
            track::BuildDesert(track);
            break;
    }
}

DashboardController* BuildDashboard(engine::Transform* canvas) {
    return BuildDashboardWidgets(canvas);
}

ShiftCues BuildShiftCues(engine::Transform* canvas) {
    const ShiftCueObjects cues = BuildShiftCueWidgets(canvas);
    return {cues.perfect, cues.early, cues.late};
}

void AddRaceCamera(engine::GameObject* mainCamera) {
    if (!mainCamera) return;
    // Low and just off the player's car on the side away from the rival:
    // it can sweep past the car along the track without meeting either car,
    // looking across at both. The offset's z is the rig's place with no gap
    // correction; the look point works its lead out from it, and this one
    // leaves the correction's range room both behind and ahead of the car.
    const engine::Vector3 offset{-2.8f, 3.0f, 6.08f};
    // The look point moves before the rig in every physics step, so the rig
    // faces where the point was put for this step.
    engine::GameObject* look = engine::GameObject::Create("LookTraget");
    auto* framing = look->AddComponent<RaceLookPoint>();
    auto* rig = mainCamera->AddComponent<ZK_GamePlayCamera>();
    rig->positionOffset = offset;
    rig->LookTraget = look->transform();
    framing->rig = rig;
    const engine::Vector3 line{offset.x, offset.y, -RaceLookPoint::kChase};
    const engine::Vector3 car{0.0f, RaceLookPoint::kCarMiddle, 0.0f};
    look->transform()->SetPosition(car);
    if (auto* lens = mainCamera->GetComponent<engine::Camera>()) {
        lens->fieldOfView = kRaceFieldOfView;
        lens->nearClipPlane = 0.3f;
        lens->farClipPlane = 700.0f;
        // After the rig, so its kick lands on the rig's turn of the frame.
        if (RaceEffects::Wanted()) mainCamera->AddComponent<RaceEffects>()->lens = lens;
    }
    // Where the rig will settle, so the first frames before the car arrives
    // already show the line.
    mainCamera->transform()->SetPosition(line);
    mainCamera->transform()->LookAt(car);
}

}  // namespace content
