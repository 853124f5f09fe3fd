#pragma once
// What a driver asks of a car: the gas held or not, and whether shift up,
// shift down or nitro has been pressed since the car's last physics step.
// Whoever drives a car (the race screen and its keys, the opponent's
// driver, a scripted driver) writes here, and the car's drivetrain takes
// it all at the start of its physics step, so every driver's press reaches
// the car the same way: in the next physics step. Presses between two
// steps are one press, as no hand presses twice inside a step.

struct DriverControls {
    bool gas = false;
    // A gas press not yet taken: a press and release between two steps
    // still reaches the car as a press.
    bool gasPressed = false;
    bool shiftUp = false;
    bool shiftDown = false;
    bool nitro = false;

    void PressGas() {
        gas = true;
        gasPressed = true;
    }
    void ReleaseGas() { gas = false; }
};
