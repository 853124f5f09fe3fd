/*
 * Drains an image from full to empty in game time, measured afresh from each OnEnable.
 */
#include "presentation/launch_countdown_bar.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/image.h"

void LaunchCountdownBar::OnEnable() {
    startedAt_ = engine::Time::GameTime();
    if (fill) fill->SetFillAmount(1.0f);
}

float LaunchCountdownBar::Remaining() const {
    if (seconds <= 0.0f) return 0.0f;
    // Three seconds into a four-second countdown gives 0.25; past the end the clamp holds 0.
    return std::clamp(1.0f - (engine::Time::GameTime() - startedAt_) / seconds, 0.0f, 1.0f);
}

void LaunchCountdownBar::Update() {
    if (fill) fill->SetFillAmount(Remaining());
}
