#pragma once
// What a drivetrain must know of the race it runs in. The car factory hands
// it in when it sets a car up, so the drivetrain never looks up the tutorial
// or the race screen; those listen to the drivetrain's events instead.

#include <functional>

struct DriveContext {
    // The tutorial race gates up-shifts and nitro on the tutorial's progress.
    bool tutorialRace = false;
    // True once the tutorial has reached the step where shifts and nitro are
    // free. Asked at every command, because the tutorial moves on mid-race;
    // empty reads as false.
    std::function<bool()> tutorialThirdStep;

    bool TutorialThirdStep() const { return tutorialThirdStep && tutorialThirdStep(); }
};
