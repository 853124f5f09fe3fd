#pragma once
// The pieces car_meshes.h puts together: each builds one mesh of a model,
// once, when the model's prefab is first asked for.
//
// Local space is the car's: origin at the middle of its footprint on the
// road, +Z forward, +Y up.

#include <memory>
#include <string>

#include "content/cars/car_silhouette.h"
#include "engine/core/math.h"

namespace engine {
class Mesh;
}

namespace content {

// How much of the scene's light each kind of surface mirrors.
inline constexpr float kPaintShine = 0.6f;
inline constexpr float kGlassShine = 0.9f;
inline constexpr float kChromeShine = 1.0f;
inline constexpr float kTrimShine = 0.2f;

// The painted shell lofted from the silhouette's side and top lines, with
// its glasshouse, arches, bumpers, grille, mirrors and spoiler.
std::shared_ptr<engine::Mesh> BuildCarBody(const std::string& name, const CarSilhouette& body,
                                           const CarStyle& style, float wheelRadius,
                                           engine::Color paint);
// The lamp clusters of the nose (front) or the tail, which glow.
std::shared_ptr<engine::Mesh> BuildCarLamps(const std::string& name, const CarSilhouette& body,
                                            const CarStyle& style, float wheelRadius, bool front);
// The height of the body's top line at `z` along it, before the cabin.
float CarBeltHeight(const CarSilhouette& body, float wheelRadius, float z);
// Half the body's width at `z`, where the corners are rounded off.
float CarHalfWidth(const CarSilhouette& body, float z);

// A tyre with its rim, spokes and the brake disc behind them; axle along X,
// centred on the hub.
std::shared_ptr<engine::Mesh> BuildCarWheel(const std::string& name, const CarStyle& style,
                                            float radius);
// The caliper, moved `outboard` along X from where the rig mounts it so it
// shows between the spokes.
std::shared_ptr<engine::Mesh> BuildCarCaliper(const std::string& name, float wheelRadius,
                                              float outboard);

}  // namespace content
