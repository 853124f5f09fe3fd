#pragma once
// The race scene's instrument cluster: speed, gear, revs as a number and as
// a rev-counter needle, the shift lights and the over-rev light, the nitro
// gauge and the hold-the-gas hint. It reads the attached car every physics
// step and tells the rest of the race (the tutorial) the revs it showed.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "uikit/figures.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ZK_DragCarController;

class DashboardController : public engine::Component {
  public:
    // (maxCarRpm, currentRpm, isLaunched).
    using RpmInfo = engine::Event<float, float, bool>;

    // The needle's angle in degrees for an engine speed: the artwork's zero
    // sits at 430 degrees and every rev/min turns it back by about 37/1400.
    static constexpr float kNeedleRpmFactor = -0.026428571f;
    static constexpr float kNeedleZero = 430.0f;
    // The share of the remaining swing the needle makes per physics step.
    static constexpr float kNeedleSmoothing = 0.2f;

    // The most recently created dashboard; cleared when that one goes, so a
    // car or the opponent manager never reaches a dashboard of an unloaded
    // scene.
    static DashboardController* Instance;
    // Raised once per physics step with a car attached, after the redraw,
    // only when someone listens.
    static RpmInfo OnRpmUpdate;

    engine::Text* GearValue = nullptr;
    engine::Text* SpeedValue = nullptr;
    // The speed's unit beside it, in the unit the player chose.
    engine::Text* SpeedUnit = nullptr;
    engine::Text* RMPValue = nullptr;
    // Turned about its local z axis.
    engine::Image* RPMArrow = nullptr;
    engine::GameObject* warningLight = nullptr;
    // Lit from index 0 upwards; the first three are used.
    std::vector<engine::GameObject*> signalLigts;
    // The hold-the-gas hint, gone once the race starts.
    engine::GameObject* gasPedal = nullptr;
    // Filled image; its fill amount (0 to 1) is the nitro left, as the
    // drivetrain and the tutorial set it. The dashboard never writes it
    // from its own readings.
    engine::Image* nitroFill = nullptr;

    // The needle's smoothed angle, degrees, never wrapped.
    float rotationValue = 0.0f;

    // What one step shows, read from the car.
    struct Reading {
        float speed = 0.0f;  // metres per second; shown in the player's unit
        std::int32_t gear = 0;
        float rpm = 0.0f;
        float maxRpm = 0.0f;
        bool launched = false;
    };
    // Which lights one engine speed turns on.
    struct Lights {
        bool signal[3] = {false, false, false};
        bool warning = false;
    };
    static Lights LightsFor(std::int32_t rpm, float maxRpm, bool launched);
    static float NeedleTarget(std::int32_t rpm);

    ZK_DragCarController* _AttachedCar() const { return attached_.Get(); }
    // Shown from the next physics step on, in the speed unit chosen now.
    void AttachCar(ZK_DragCarController* car);
    void Launch();
    void SetNitroFill(float amount);
    // One redraw from a reading, then the revs announced: what each physics
    // step does with the attached car's values.
    void Show(const Reading& reading);

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "DashboardController"; }

  private:
    void SetNumber(engine::Text* label, std::int32_t value, std::int32_t& shown);

    engine::Ref<ZK_DragCarController> attached_;
    figures::SpeedUnit unit_ = figures::SpeedUnit::Kmh;
    // What the texts hold, so a text is only rewritten when it changes.
    std::int32_t shownSpeed_ = -1;
    std::int32_t shownGear_ = -1;
    std::int32_t shownRpm_ = -1;
};
