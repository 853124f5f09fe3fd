#pragma once
// The race dashboard's predictive shift cue: a bar beside the shift lights
// that fills as the perfect band comes, from how fast the revs climb, so it
// is full about a fifth of a second before the band in every gear of every
// car, with a short tone the moment it fills. The player can switch it off
// in the settings; it reads the car the dashboard is showing.

#include "engine/core/component.h"
#include "race/drivetrain/shift_cue_gauge.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
}  // namespace engine

class DashboardController;

class PredictiveShiftCue : public engine::Component {
  public:
    DashboardController* dashboard = nullptr;
    // Filled image; shown only while the cue is on.
    engine::Image* cueFill = nullptr;
    engine::GameObject* cueBar = nullptr;
    engine::AudioSource* cueTone = nullptr;

    const ShiftCueGauge& Gauge() const { return gauge_; }

    void Start() override;
    void FixedUpdate() override;
    const char* TypeName() const override { return "PredictiveShiftCue"; }

  private:
    void ShowFill(float fill);

    ShiftCueGauge gauge_;
    bool on_ = true;
    float shownFill_ = -1.0f;
};
