#pragma once
// A light source. Directional lights shine along the object's forward axis
// from infinitely far; point lights fade to nothing at `range`; spot lights
// also limit themselves to a cone of `spotAngle` degrees around forward.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light final : public Component {
  public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // full cone angle, degrees
    // A lamp that never moves: its light on static scenery may be baked.
    bool isStatic = false;

    const char* TypeName() const override { return "Light"; }
};

}  // namespace engine
