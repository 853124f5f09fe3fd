#include "presentation/dashboard_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "race/drivetrain/drag_car_controller.h"

DashboardController* DashboardController::Instance = nullptr;
DashboardController::RpmInfo DashboardController::OnRpmUpdate;

namespace {

// Offsets below MaxRPM, rev/min, of the first light and the over-rev
// light; the second and third light mark the edges of the band that counts
// (the perfect band once launched, the launch window on the line, so the
// player sees them while holding the revs for the launch).
struct LightThresholds {
    float firstSignal;
    float warning;
};
constexpr LightThresholds kLaunchedThresholds{2500.0f, 0.0f};
constexpr LightThresholds kOnTheLineThresholds{3300.0f, 1300.0f};

void SetLit(engine::GameObject* light, bool lit) {
    // Comparing first avoids a SetActive call on every physics step while the light keeps its
    // state.
    if (light && light->activeSelf() != lit) light->SetActive(lit);
}

}  // namespace

DashboardController::Lights DashboardController::LightsFor(std::int32_t rpm, float maxRpm,
                                                           bool launched) {
    const LightThresholds& t = launched ? kLaunchedThresholds : kOnTheLineThresholds;
    const ShiftBands bands = ShiftBandsFor(maxRpm);
    const RevBand& band = launched ? bands.perfectShift : bands.launch;
    const float revs = static_cast<float>(rpm);
    Lights lights;
    // The higher lights and the warning are only looked at once light 0 is on.
    if (!(revs > maxRpm - t.firstSignal)) return lights;
    lights.signal[0] = true;
    lights.signal[1] = revs > band.low;
    lights.signal[2] = revs > band.high;
    lights.warning = revs >= maxRpm - t.warning;
    return lights;
}

float DashboardController::NeedleTarget(std::int32_t rpm) {
    return static_cast<float>(rpm) * kNeedleRpmFactor + kNeedleZero;
}

void DashboardController::Awake() { Instance = this; }

void DashboardController::OnDestroy() {
    if (ZK_DragCarController* car = attached_.Get()) {
        car->OnNitroGaugeChanged.Unsubscribe(this, &DashboardController::SetNitroFill);
    }
    if (Instance == this) Instance = nullptr;
}

void DashboardController::AttachCar(ZK_DragCarController* car) {
    if (ZK_DragCarController* before = attached_.Get()) {
        before->OnNitroGaugeChanged.Unsubscribe(this, &DashboardController::SetNitroFill);
    }
    attached_ = car;
    unit_ = figures::CurrentSpeedUnit();
    if (SpeedUnit) SpeedUnit->text = figures::SpeedUnitName(unit_);
    shownSpeed_ = -1;
    if (!car) return;
    car->OnNitroGaugeChanged.Subscribe(this, &DashboardController::SetNitroFill);
    // The car may have set its gauge before it was handed to the dashboard.
    if (car->NitroGauge() != ZK_DragCarController::UNDEFINED) SetNitroFill(car->NitroGauge());
}

void DashboardController::Launch() {
    if (gasPedal) gasPedal->SetActive(false);
}

void DashboardController::SetNitroFill(float amount) {
    if (nitroFill) nitroFill->SetFillAmount(amount);
}

void DashboardController::FixedUpdate() {
    ZK_DragCarController* car = attached_.Get();
    if (!car) return;
    const float metresPerSecond = car->Speed() / ZK_DragCarController::kSpeedPerMetrePerSecond;
    Show({metresPerSecond, car->CurrentGear(), car->CurrnetRPM(), car->MaxRPM, car->IsLaunched()});
}

void DashboardController::SetNumber(engine::Text* label, std::int32_t value, std::int32_t& shown) {
    // Without a label `shown` is left alone, so it records only values that were really written.
    if (!label || value == shown) return;
    shown = value;
    label->text = std::to_string(value);
}

void DashboardController::Show(const Reading& reading) {
    // A speedometer's whole number, in the unit its caption names.
    const float speed = std::max(0.0f, figures::SpeedIn(reading.speed, unit_));
    SetNumber(SpeedValue, static_cast<std::int32_t>(std::trunc(speed)), shownSpeed_);

    if (GearValue && reading.gear != shownGear_) {
        shownGear_ = reading.gear;
        GearValue->text = reading.gear == 0 ? std::string("N") : std::to_string(reading.gear);
    }

    const auto rpm = static_cast<std::int32_t>(std::trunc(reading.rpm));
    rotationValue += (NeedleTarget(rpm) - rotationValue) * kNeedleSmoothing;
    if (RPMArrow) RPMArrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, rotationValue});
    SetNumber(RMPValue, rpm, shownRpm_);

    // Recomputed from scratch every step, so a light never outlives the revs.
    const Lights lights = LightsFor(rpm, reading.maxRpm, reading.launched);
    for (std::size_t i = 0; i < signalLigts.size(); ++i) {
        SetLit(signalLigts[i], i < 3 && lights.signal[i]);
    }
    SetLit(warningLight, lights.warning);

    if (OnRpmUpdate.HasSubscribers()) {
        OnRpmUpdate.Raise(reading.maxRpm, static_cast<float>(rpm), reading.launched);
    }
}
