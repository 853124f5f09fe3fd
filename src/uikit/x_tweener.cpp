#include "uikit/x_tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

engine::AnimationCurve XTweener::DefaultCurve() {
    return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}});
}

void XTweener::Stop() { playing = false; }

void XTweener::Sample(float factor) {
    playing = false;
    ChangeValue(factor);
}

void XTweener::SetActive(bool aBool) { SetEnabled(aBool); }

void XTweener::ResetToBegin() {
    playing = true;
    tweenTimer = 0.0f;
    reverse = 0;
    SetStartValue();
}

void XTweener::Play() {
    playing = true;
    SetStartValue();
}

void XTweener::PlayForward() { ResetToBegin(); }

void XTweener::PlayReverse() {
    playing = true;
    reverse = -1;
    tweenTimer = duration - kReverseStartOffset;
    SetEndValue();
}

void XTweener::PlayBack() {
    playing = true;
    if (reverse != -1) {
        PlayReverse();
        return;
    }
    tweenTimer = 0.0f;
    reverse = 0;
    SetStartValue();
}

void XTweener::SetPlayStyle(Style style) { playStyle = style; }

void XTweener::OnEnable() {
    if (!resetAndPlayOnEnable) return;
    SetValue();
    // Not playing while the start value is applied, so a hook that checks
    // `playing` treats the jump as a sample rather than a step.
    playing = false;
    ChangeValue(0.0f);
    playing = true;
    tweenTimer = -startDelay;
}

void XTweener::Start() {
    SetValue();
    if (reverse != -1) {
        startDelay = std::fabs(startDelay);
        tweenTimer = -startDelay;
    }
}

void XTweener::Update() {
    if (!ignoreTimescale && engine::Time::TimeScale() < 1.0f) return;
    if (!playing) return;
    const float dt = std::min(kMaxFrameStep, engine::Time::UnscaledDeltaTime());
    if (tweenTimer < 0.0f) {
        tweenTimer += dt;
        return;
    }
    if (duration == 0.0f) ChangeValue(reverse == -1 ? 0.0f : 1.0f);
    if (duration <= tweenTimer) return;

    tweenTimer += reverse == -1 ? -dt : dt;
    // The fraction is formed in two steps through hundredths, in 32-bit
    // floats, so a pass lands on the same curve points on every machine.
    const float fraction = (tweenTimer / (duration / 100.0f)) / 100.0f;
    ChangeValue(animationCurve.Evaluate(fraction));
    if (tweenTimer >= 0.0f && tweenTimer < duration) return;
    FinishPass();
}

void XTweener::FinishPass() {
    switch (playStyle) {
        case Style::Once:
            tweenTimer = duration;
            playing = false;
            SetEnabled(false);
            break;
        case Style::Loop:
            tweenTimer = reverse != -1 ? 0.0f : duration - kReverseStartOffset;
            break;
        case Style::PingPong:
            if (reverse == 0) reverse = 1;
            reverse = -reverse;
            // A backward pass that ran below 0 keeps its small negative
            // remainder, which the next frames spend as a delay.
            if (tweenTimer >= duration) tweenTimer = duration - kReverseStartOffset;
            break;
    }
}
