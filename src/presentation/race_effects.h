#pragma once
// The sense of speed, on the race camera: the field of view opens with the
// speed and more under nitro, the picture gives a small kick at the launch
// and at every up-shift, streaks of air rush past once the car is quick,
// the exhaust spits a flame at each up-shift and burns blue while the nitro
// does, and a launch over the band leaves the rear tyres smoking.
//
// Everything it draws lives under one root object of its own, never under
// a car, so a car's bounds are its own. It is left out of a race when the
// preference kPreferenceKey is 0 (the cost of the effects can be measured
// that way); it is on by default.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/preference_keys.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class Transform;
}  // namespace engine

class ZK_DragCarController;

class RaceEffects : public engine::Component {
  public:
    static constexpr std::string_view kPreferenceKey = prefs::kRaceEffects.name;
    // Whether the preference lets a race scene build the effects.
    static bool Wanted();

    // Degrees of field of view added per metre per second of speed, and
    // while the nitro burns.
    static constexpr float kFieldOfViewPerSpeed = 0.2f;
    static constexpr float kFieldOfViewNitro = 5.0f;
    // The kick's largest turn, degrees, at the launch and at an up-shift.
    static constexpr float kLaunchKick = 0.9f;
    static constexpr float kShiftKick = 0.5f;
    // Streaks show from this speed, metres per second.
    static constexpr float kStreakSpeed = 14.0f;
    // No streak is drawn closer to the lens than this, metres.
    static constexpr float kStreakClearOfLens = 1.5f;
    static constexpr int kStreaks = 12;
    static constexpr int kSmokePuffs = 14;
    // How long a shift's flame shows and the tyres smoke, seconds.
    static constexpr float kShiftFlameTime = 0.14f;
    static constexpr float kSmokeTime = 1.4f;

    // The lens it widens; its field of view at rest is taken when the
    // effects wake.
    engine::Camera* lens = nullptr;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "RaceEffects"; }

  private:
    struct Streak {
        engine::Transform* transform = nullptr;
        engine::Vector3 at;
    };
    struct Puff {
        engine::Transform* transform = nullptr;
        std::shared_ptr<engine::Material> look;
        engine::Vector3 at;
        float age = -1.0f;  // seconds since it was let out; negative while unused
    };

    // The one place the car's events are heard.
    void Hook(ZK_DragCarController* car);
    void Unhook();
    void OnLaunched();
    void OnShifted();

    void Kick(float degrees);
    void Widen(float speed, bool nitro, float dt);
    void Shake(float dt);
    void Rush(const engine::Vector3& car, float speed, bool nitro);
    void Flames(const ZK_DragCarController& car, bool nitro, float dt);
    void Smoke(const ZK_DragCarController& car, float dt);

    engine::GameObject* Piece(const char* name, const std::shared_ptr<engine::Material>& look,
                              engine::Vector3 size);
    float Random();  // 0..1
    engine::Vector3 StreakPlace(const engine::Vector3& car, float ahead);

    engine::Ref<ZK_DragCarController> car_;
    engine::EventToken shiftToken_ = 0;
    engine::Ref<engine::GameObject> root_;
    std::shared_ptr<engine::Material> streakLook_, shiftFlameLook_, nitroFlameLook_, nitroGlowLook_,
        flameCoreLook_, smokeLook_;
    std::array<Streak, kStreaks> streaks_{};
    std::array<Puff, kSmokePuffs> puffs_{};
    engine::Transform* shiftFlame_ = nullptr;
    engine::Transform* nitroFlame_ = nullptr;
    // The nitro's glow round the tail, wider than the car, so it shows past
    // the car from ahead of it too.
    engine::Transform* nitroGlow_ = nullptr;
    float restFieldOfView_ = 60.0f;
    float fieldOfView_ = 60.0f;
    float kick_ = 0.0f;
    float kickTime_ = 0.0f;
    float shiftFlameLeft_ = 0.0f;
    float smokeLeft_ = 0.0f;
    float smokeEvery_ = 0.0f;
    float carHalfLength_ = 2.2f;
    bool streaksPlaced_ = false;
    // The rotation the rig gave the camera, and the one this wrote over it:
    // a frame without a physics step still holds the written one.
    engine::Quaternion rigRotation_;
    engine::Quaternion written_;
    std::uint32_t seed_ = 0x2545F491u;
};
