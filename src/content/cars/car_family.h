#pragma once
// A model family: the body shape a player recognises and the drivetrain that
// goes with it. Every car model, the catalogue's and the opponents', belongs
// to one family and differs from its siblings only by paint and weight.
//
// Drivetrain figures are per kilogram of the mass a model is built for, so a
// family drives the same whether its model weighs 90 kg or 155 kg: the race
// is decided by the power figure (engine plus gearbox value, or the
// opponent's power), as race selection rates it, not by which body carries
// it. docs/balance.md explains the tuning and how to regenerate the table.

#include <string_view>
#include <vector>

#include "content/cars/car_silhouette.h"

namespace content {

// Which wheels the drivetrain turns.
enum class DrivenWheels { Rear, Front, All };

struct CarDrivetrain {
    std::vector<float> gears;
    float multiplayer = 0.05f;
    int torqueRPM = 5000;
    int horsepowerRPM = 6500;
    DrivenWheels drive = DrivenWheels::Rear;
    float wheelRadius = 0.34f;
    // Axle torque per unit of drivetrain torque, per kilogram of the model's
    // mass, for a driven pair of wheels; the wheel colliders get this times
    // the mass (halved on each of four driven wheels).
    float torqueScalePerKg = 0.016f;
    // Air drag in N per (m/s)^2 per kilogram.
    float aerodynamicDragPerKg = 0.00015f;
    // Tyre grip: enough that no car spins its wheels at any power the
    // catalogue reaches, nitro and boost fired together off the line included. A spinning wheel
    // drags the revs to the limiter, the drivetrain then learns a crawl as that gear's top speed
    // and the race is lost at walking pace.
    float gripStiffness = 2.8f;
};

struct CarFamily {
    std::string_view name;
    int tier = 1;
    CarSilhouette body;
    CarDrivetrain drivetrain;
};

// Every family, in a fixed order.
const std::vector<CarFamily>& CarFamilies();
// Null for a name no family has.
const CarFamily* FindCarFamily(std::string_view name);

}  // namespace content
