#pragma once
// Scene-wide look: ambient light, fog, the sky colour that cameras with
// Skybox clearing show, and the surroundings shiny surfaces mirror. A scene builder sets what its
// scene needs; Reset() puts the defaults back (scene builders that want a clean slate, tests).

#include "engine/core/math.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
  public:
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline FogMode fogMode = FogMode::Linear;
    static inline float fogStartDistance = 0.0f;  // linear fog
    static inline float fogEndDistance = 300.0f;  // linear fog
    static inline float fogDensity = 0.01f;       // exponential fogs
    static inline Color skyboxColor{0.45f, 0.55f, 0.7f, 1.0f};
    // What paint, glass and chrome mirror: overhead, below the horizon, and
    // a band of lamps just above it (a garage's light strips, a street's
    // lamps running past). Worked out from the reflected direction, so no
    // picture of the surroundings is ever rendered.
    static inline Color reflectionSky{0.3f, 0.36f, 0.45f, 1.0f};
    static inline Color reflectionGround{0.06f, 0.06f, 0.07f, 1.0f};
    static inline Color reflectionLamps{0.5f, 0.5f, 0.5f, 1.0f};

    static void Reset();
    // How much of a surface at `distance` is hidden by fog: 0 clear, 1 fog colour.
    static float FogFactor(float distance);
};

}  // namespace engine
