/*
 * Counts down by rescheduling itself, then raises an event and hides its object.
 */
#include "race/flow/count_down_timer.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

void CountDownTimer::StartCountDown() {
    CurrentTime = kStartValue;
    gameObject()->SetActive(true);
    NextValue();
}

void CountDownTimer::NextValue() {
    if (CurrentTime != 0) {
        // The decrement precedes the display, so a start of 4 shows 3 first.
        CurrentTime -= 1;
        if (TimerFiled) TimerFiled->text = CurrentTime == 0 ? "Go" : std::to_string(CurrentTime);
        Invoke([this] { NextValue(); }, 1.0f);
        return;
    }
    OnCountDownFinished.Raise();
    gameObject()->SetActive(false);
}
