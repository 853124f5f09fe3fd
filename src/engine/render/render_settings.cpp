/*
 * Turns a distance into a fog amount using the shared static settings, and puts those settings
 * back to their defaults.
 */
#include "engine/render/render_settings.h"

#include <cmath>

namespace engine {

// The values repeat the initialisers in the header, so a new default has to be entered in both
// places.
void RenderSettings::Reset() {
    ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogMode = FogMode::Linear;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    skyboxColor = {0.45f, 0.55f, 0.7f, 1.0f};
    reflectionSky = {0.3f, 0.36f, 0.45f, 1.0f};
    reflectionGround = {0.06f, 0.06f, 0.07f, 1.0f};
    reflectionLamps = {0.5f, 0.5f, 0.5f, 1.0f};
}

float RenderSettings::FogFactor(float distance) {
    if (!fog) return 0.0f;
    switch (fogMode) {
        case FogMode::Linear:
            // An empty or reversed range becomes a hard step at the end distance, which also keeps
            // a zero out of the division below.
            if (fogEndDistance <= fogStartDistance) return distance >= fogEndDistance ? 1.0f : 0.0f;
            return Clamp01((distance - fogStartDistance) / (fogEndDistance - fogStartDistance));
        case FogMode::Exponential:
            // With density 0.01, a distance of 100 gives 1 - e^-1, about 0.63.
            return Clamp01(1.0f - std::exp(-fogDensity * distance));
        case FogMode::ExponentialSquared: {
            const float d = fogDensity * distance;
            return Clamp01(1.0f - std::exp(-d * d));
        }
    }
    return 0.0f;
}

}  // namespace engine
