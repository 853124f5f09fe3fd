#include "content/race/race_visuals.h"

#include "content/race/dashboard_ui.h"
#include "content/race/tracks/track_kit.h"
#include "content/race/tracks/tracks.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "presentation/dashboard_controller.h"
#include "presentation/game_play_camera.h"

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
    // Between the lanes, behind and above the cars: the rig looks at the
    // opponent, so the player's car sits left of centre, clear of the gas
    // pedal, and the road runs on between them to the vanishing point.
    const engine::Vector3 offset{2.4f, 2.7f, -9.0f};
    auto* rig = mainCamera->AddComponent<ZK_GamePlayCamera>();
    rig->positionOffset = offset;
    if (auto* lens = mainCamera->GetComponent<engine::Camera>()) {
        lens->fieldOfView = 56.0f;
        lens->nearClipPlane = 0.3f;
        lens->farClipPlane = 700.0f;
    }
    // Where the rig will settle, so the first frames before the car arrives
    // already show the line.
    mainCamera->transform()->SetPosition(offset);
    mainCamera->transform()->LookAt({track::kRoadCentre + 2.4f, 0.6f, 12.0f});
}

}  // namespace content
