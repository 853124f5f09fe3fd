#include "content/race/race_visuals.h"

#include "content/scene_helpers.h"
#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/dashboard_controller.h"

namespace content {

void BuildTrackEnvironment(TrackLook look, engine::Transform* track) {
    const bool night = look != TrackLook::Desert;
    const engine::Color asphalt =
        night ? engine::Color{0.1f, 0.1f, 0.12f} : engine::Color{0.42f, 0.4f, 0.38f};
    engine::GameObject* road = engine::GameObject::Create("Road", track);
    road->transform()->SetLocalPosition({2.4f, 0.0f, 200.0f});
    AddMesh(road, engine::MeshBuilder::Plane("Road", 14, 520), asphalt);
    engine::GameObject* line = engine::GameObject::Create("FinishLine", track);
    line->transform()->SetLocalPosition({2.4f, 0.02f, 402.0f});
    AddMesh(line, engine::MeshBuilder::Plane("FinishLine", 14, 1.5f), engine::Color::White(),
            night ? engine::Color{0.6f, 0.6f, 0.6f} : engine::Color::Black());
}

DashboardController* BuildDashboard(engine::Transform* canvas) {
    engine::RectTransform* root =
        CreateRect("Dashboard", canvas, {0.5f, 0.0f}, {420, 200}, {0, 10});
    return root->gameObject()->AddComponent<DashboardController>();
}

ShiftCues BuildShiftCues(engine::Transform* canvas) {
    auto cue = [&](const char* name, const char* word, engine::Color color) {
        engine::RectTransform* rect = CreateRect(name, canvas, {0.5f, 0.0f}, {300, 60}, {0, 240});
        AddText(rect, word, 40, color);
        rect->gameObject()->SetActive(false);
        return rect->gameObject();
    };
    return {cue("PerfectShift", "PERFECT", {0.3f, 1.0f, 0.5f}),
            cue("EarlyShift", "EARLY", {1.0f, 0.8f, 0.2f}),
            cue("LateShift", "LATE", {1.0f, 0.35f, 0.3f})};
}

void AddRaceCamera(engine::GameObject* /*mainCamera*/) {}

}  // namespace content
