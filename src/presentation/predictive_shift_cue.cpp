/*
 * Passes the dashboard car's revs and gear to a gauge on each physics step, shows the fill it
 * returns and plays the tone when it reports just filled.
 */
#include "presentation/predictive_shift_cue.h"

#include "data/game_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "presentation/dashboard_controller.h"
#include "race/drivetrain/drag_car_controller.h"

void PredictiveShiftCue::Start() {
    // Read once per race: the switch lives in the menu's settings.
    on_ = ZK_GameData::IsShiftCueOn();
    if (cueBar) cueBar->SetActive(on_);
    ShowFill(0.0f);
}

void PredictiveShiftCue::FixedUpdate() {
    if (!on_ || !dashboard) return;
    ZK_DragCarController* car = dashboard->_AttachedCar();
    if (!car || !car->IsLaunched()) {
        gauge_.Reset();
        ShowFill(0.0f);
        return;
    }
    const std::int32_t gear = car->CurrentGear();
    // The last argument tells whether the gear number is below the gear count: with six entries in
    // Gears, 5 gives true and 6 gives false.
    gauge_.Step(car->CurrnetRPM(), gear, engine::Time::FixedDeltaTime(), car->Bands().perfectShift,
                gear < static_cast<std::int32_t>(car->Gears.size()));
    ShowFill(gauge_.Fill());
    if (gauge_.JustFilled() && cueTone) cueTone->Play();
}

void PredictiveShiftCue::ShowFill(float fill) {
    // shownFill_ begins at -1, so the 0 from Start is still written; repeats of the same fill are
    // skipped.
    if (!cueFill || fill == shownFill_) return;
    shownFill_ = fill;
    cueFill->SetFillAmount(fill);
}
