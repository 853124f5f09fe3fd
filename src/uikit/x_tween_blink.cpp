/*
 * Counts two phase clocks down, ignoring the eased factor, and repaints the graphics only when a
 * phase runs out.
 */
#include "uikit/x_tween_blink.h"

#include "engine/core/time.h"
#include "uikit/tween_graphics.h"

void XTweenBlink::SetValue() {
    engine::Graphic* graphic = uikit::FindGraphic(*gameObject(), type);
    value = graphic ? graphic->enabled() : value;
    blinkTimes = count;
    onTime = from;
    offTime = to;
    duration = from + to;
}

void XTweenBlink::ChangeValue(float /*factor*/) {
    const float dt = engine::Time::UnscaledDeltaTime();
    if (!value) {
        offTime -= dt;
        if (offTime > 0.0f) return;
        value = true;
        // With a count of 2 the graphic hides twice: blinkTimes goes 2, 1, 0 as it hides, and the
        // next reappearance finds 0 and stops.
        if (blinkTimes == 0) {
            playing = false;
            if (deactivateWhenDone) value = false;
        }
        // Left running, the base timer would reach `duration` and FinishPass would apply the play
        // style in the middle of the blinking.
        tweenTimer = 0.0f;
        offTime = to;
    } else {
        onTime -= dt;
        if (onTime > 0.0f) return;
        value = false;
        if (blinkTimes == 0) {
            playing = false;
            value = !deactivateWhenDone;
        }
        // A count of -1 is not decremented, so it never meets the zero test.
        if (blinkTimes > 0) --blinkTimes;
        tweenTimer = 0.0f;
        onTime = from;
    }
    ObjectType();
}

void XTweenBlink::ObjectType() {
    uikit::PaintGraphics(*gameObject(), type, includeChildren, scratch_,
                         [this](engine::Graphic& graphic) { graphic.SetEnabled(value); });
}

void XTweenBlink::SetStartValue() { from = 0.0f; }

void XTweenBlink::SetEndValue() { to = 0.0f; }
