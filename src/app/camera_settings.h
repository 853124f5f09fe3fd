#pragma once
// The per-layer culling preset the race camera applies.

#include <string_view>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class CameraSettings {
  public:
    // The layer that the presets treat apart.
    static constexpr int kNearLayer = 11;

    static void SetCullingDistances(engine::GameObject* aCamera, std::string_view aQualitySetting);
    static void SetCullingDistances(engine::Camera* camera, std::string_view aQualitySetting);
};
