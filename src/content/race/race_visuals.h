#pragma once
// What a race looks like, as the race scene assembly asks for it: the track's
// surroundings, the dashboard, the shift cues and the race camera. The race
// rules and the scene's order of objects stay with the scene assembly; these
// only dress it.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class DashboardController;

namespace content {

// ZK_City_Night is CityNight, ZK_MCP_Night IndustrialNight, ZK_MCP_Night_2
// HarbourNight and ZK_DesertTrack Desert.
enum class TrackLook { CityNight, IndustrialNight, HarbourNight, Desert };

// Road, start and finish lines, distance boards, gantry, lamps, buildings,
// sky, fog and lights, under `track` (the test strip's root: its z runs down
// the strip and the finish stands at 402 m).
void BuildTrackEnvironment(TrackLook look, engine::Transform* track);

// The dashboard under the race canvas, bottom centre, its DashboardController
// wired to every widget.
DashboardController* BuildDashboard(engine::Transform* canvas);

// The three cues "PERFECT", "EARLY", "LATE" above the dashboard, inactive;
// returned so the race controller's perfectShift / earlyShift / lateShift
// fields can point at them.
struct ShiftCues {
    engine::GameObject* perfect;
    engine::GameObject* early;
    engine::GameObject* late;
};
ShiftCues BuildShiftCues(engine::Transform* canvas);

// The race camera's field of view at a standstill, degrees (vertical).
inline constexpr float kRaceFieldOfView = 58.0f;

// Puts ZK_GamePlayCamera on the scene's main camera with the lens and offset
// chosen so both cars and the road ahead are in view.
void AddRaceCamera(engine::GameObject* mainCamera);

}  // namespace content
