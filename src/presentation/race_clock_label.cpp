/*
 * Starts the label at zero, then copies the race timer's time in each frame that has one.
 */
#include "presentation/race_clock_label.h"

#include "engine/ui/text.h"
#include "race/flow/race_timer.h"
#include "uikit/figures.h"

void RaceClockLabel::Awake() { Write(0.0f); }

void RaceClockLabel::LateUpdate() {
    if (const RaceTimer* clock = RaceTimer::Instance()) Write(clock->globaltime);
}

void RaceClockLabel::Write(float seconds) {
    engine::Text* text = label.Get();
    // A missing text leaves shown_ untouched, so the value is still written once there is one.
    if (!text || seconds == shown_) return;
    shown_ = seconds;
    text->text = figures::Seconds(seconds);
}
