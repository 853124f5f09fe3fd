#include "content/race/race_visuals.h"

#include "content/race/dashboard_ui.h"
#include "content/race/tracks/track_kit.h"
#include "content/race/tracks/tracks.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "presentation/dashboard_controller.h"
#include "presentation/game_play_camera.h"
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
    // Between the lanes, behind and above the cars, looking down the road
    // just ahead of the leader: the player's car sits left of centre, clear
    // of the gas pedal, and the road runs on between them to the vanishing
    // point. The look point's own lead (its distance ahead) is taken off
    // the offset, so with the cars level the camera rides 9 units back.
    const engine::Vector3 offset{2.4f, 3.2f, -9.0f + RaceLookPoint::kAhead};
    auto* rig = mainCamera->AddComponent<ZK_GamePlayCamera>();
    rig->positionOffset = offset;
    engine::GameObject* look = engine::GameObject::Create("LookTraget");
    look->transform()->SetPosition({track::kRoadCentre + 2.4f, RaceLookPoint::kHeight, 12.0f});
    look->AddComponent<RaceLookPoint>();
    rig->LookTraget = look->transform();
    if (auto* lens = mainCamera->GetComponent<engine::Camera>()) {
        lens->fieldOfView = 56.0f;
        lens->nearClipPlane = 0.3f;
        lens->farClipPlane = 700.0f;
    }
    // Where the rig will settle, so the first frames before the car arrives
    // already show the line.
    mainCamera->transform()->SetPosition({offset.x, offset.y, -9.0f});
    mainCamera->transform()->LookAt({track::kRoadCentre + 2.4f, 0.6f, 12.0f});
}

}  // namespace content
