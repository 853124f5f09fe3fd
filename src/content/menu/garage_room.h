#pragma once
// The room the menu car stands in, which the garage, the salon and the
// workshop share: a polished floor that mirrors the lamps, panelled walls
// with a band of light round them, light bars overhead, and the turntable
// with the car's spot ("Garage/Turntable/CarPlace") in the middle.

namespace content {

void BuildGarageRoom();

}  // namespace content
