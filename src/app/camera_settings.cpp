#include "app/camera_settings.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

void CameraSettings::SetCullingDistances(engine::GameObject* aCamera,
                                         std::string_view aQualitySetting) {
    if (aCamera) SetCullingDistances(aCamera->GetComponent<engine::Camera>(), aQualitySetting);
}

void CameraSettings::SetCullingDistances(engine::Camera* camera, std::string_view aQualitySetting) {
    if (!camera) return;
    camera->layerCullSpherical = true;
    std::array<float, engine::Layers::kCount> distances{};
    // The game never runs as a web player, where "Fastest" would be forced.
    if (aQualitySetting == "Fastest") {
        distances.fill(250.0f);
        distances[kNearLayer] = 50.0f;
    } else if (aQualitySetting == "Simple") {
        distances[kNearLayer] = 250.0f;
    }
    // "Fantastic", any other name and none: every layer at the far plane.
    camera->layerCullDistances = distances;
}
