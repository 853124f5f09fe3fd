/*
 * Drives the opponent's car by writing its controls every physics step, from its revs and launch
 * state alone. Launch() stamps the start time that raceTime() later subtracts.
 */
#include "race/flow/bot.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "race/drivetrain/drag_car_controller.h"

void ZK_Bot::Awake() {
    FinishTime = 0.0f;
    _Car = GetComponent<ZK_DragCarController>();
}

ZK_DragCarController* ZK_Bot::Car() {
    if (!_Car) _Car = GetComponent<ZK_DragCarController>();
    return _Car;
}

void ZK_Bot::Launch() {
    StartTime = engine::Time::GameTime();
    if (ZK_DragCarController* car = Car()) car->Launch();
}

void ZK_Bot::FixedUpdate() {
    ZK_DragCarController* car = Car();
    if (!car) return;
    if (!car->IsLaunched()) {
        // Hovers around 5000 with the 7300 limit: inside the perfect launch window.
        car->controls.gas = car->CurrnetRPM() <= car->MaxRPM - kHoldBelowLimit;
    } else if (car->CurrnetRPM() >= car->MaxRPM - kShiftBelowLimit) {
        // With a limit of 7300 this starts at 6450, inside the band of 6300 to 6800.
        car->controls.shiftUp = true;
    }
}
