#pragma once
// Each track's surroundings, under the strip's root.

namespace engine {
class Transform;
}

namespace content::track {

// Glass towers under sodium lamps, warm windows, a blue night.
void BuildCityNight(engine::Transform* track);
// Warehouses, stacks with red beacons and storage tanks under cold
// floodlight masts, a green-grey haze.
void BuildIndustrialNight(engine::Transform* track);
// The quay: dark water on one side, stacked containers and cranes on the
// other, a violet sky.
void BuildHarbourNight(engine::Transform* track);
// Open sand and red mesas in warm, low afternoon sun.
void BuildDesert(engine::Transform* track);

}  // namespace content::track
