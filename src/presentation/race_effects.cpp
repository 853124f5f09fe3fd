#include "presentation/race_effects.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/io/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/game_play_controller.h"

namespace {

using engine::Color;
using engine::Vector3;

// The palette: text for the air, accent for a shift's flame, nitro blue for
// the nitro's, the secondary text grey for smoke.
constexpr Color kAir{0.949f, 0.957f, 0.973f, 1.0f};
constexpr Color kAccent{1.0f, 0.541f, 0.122f, 1.0f};
constexpr Color kNitro{0.208f, 0.784f, 1.0f, 1.0f};
constexpr Color kSmoke{0.604f, 0.639f, 0.698f, 1.0f};

// A glowing surface: no lit colour of its own, all of it emitted.
std::shared_ptr<engine::Material> Glow(const char* name, Color color, float alpha) {
    return std::make_shared<engine::Material>(name, Color{0, 0, 0, alpha}, color);
}

// The exhaust, low at the tail of a car, metres.
constexpr float kExhaustHeight = 0.38f;
constexpr float kExhaustSide = -0.55f;
// Streaks live within this many metres ahead of and behind the player's car.
constexpr float kStreakReach = 24.0f;

// A flame along local Z, its root at +0.5 (the exhaust) and its tip at
// -0.5, half as wide as high as `halfWidth` and `halfHeight`: it swells just
// behind the root and tapers to a point, its cross-section a ring of
// tongues, its alpha (times the material's) fading out towards the tip.
// Without normals it is drawn unlit, all its colour emitted, and only its
// outside faces the camera, so no pixel is blended twice.
std::shared_ptr<engine::Mesh> FlameMesh(const char* name, float halfWidth, float halfHeight) {
    struct Ring {
        float at;      // 0 at the root, 1 at the tip
        float radius;  // of the widest point
        float alpha;
    };
    constexpr Ring kRings[] = {{0.0f, 0.55f, 0.95f}, {0.18f, 1.0f, 0.9f}, {0.5f, 0.7f, 0.55f}};
    constexpr int kTongues = 4, kPoints = kTongues * 2;
    std::vector<Vector3> positions;
    std::vector<Color> colors;
    for (const Ring& ring : kRings) {
        for (int i = 0; i < kPoints; ++i) {
            const float a = 2.0f * engine::kPi * static_cast<float>(i) / kPoints;
            const float r = ring.radius * (i % 2 == 0 ? 1.0f : 0.72f);
            positions.push_back(
                {halfWidth * r * std::cos(a), halfHeight * r * std::sin(a), 0.5f - ring.at});
            colors.push_back({1.0f, 1.0f, 1.0f, ring.alpha});
        }
    }
    const auto tip = static_cast<std::uint32_t>(positions.size());
    positions.push_back({0.0f, 0.0f, -0.5f});
    colors.push_back({1.0f, 1.0f, 1.0f, 0.0f});

    std::vector<std::uint32_t> triangles;
    // Clockwise seen from outside, away from the axis.
    auto face = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        const Vector3 middle = (positions[a] + positions[b] + positions[c]) * (1.0f / 3.0f);
        if (Vector3::Dot(n, {middle.x, middle.y, 0.0f}) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    };
    auto at = [](std::size_t ring, int i) {
        return static_cast<std::uint32_t>(ring * kPoints + static_cast<std::size_t>(i % kPoints));
    };
    constexpr std::size_t kLast = std::size(kRings) - 1;
    for (int i = 0; i < kPoints; ++i) {
        for (std::size_t r = 0; r < kLast; ++r) {
            face(at(r, i), at(r + 1, i), at(r + 1, i + 1));
            face(at(r, i), at(r + 1, i + 1), at(r, i + 1));
        }
        face(at(kLast, i), tip, at(kLast, i + 1));
    }
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->Set(std::move(positions), {}, std::move(colors), std::move(triangles));
    return mesh;
}

}  // namespace

bool RaceEffects::Wanted() {
    return engine::PreferenceStore::Instance().GetInt(kPreferenceKey, 1) != 0;
}

engine::GameObject* RaceEffects::Piece(const char* name,
                                       const std::shared_ptr<engine::Material>& look,
                                       Vector3 size) {
    engine::GameObject* o = engine::GameObject::Create(name, root_.Get()->transform());
    o->AddComponent<engine::MeshFilter>()->mesh = engine::MeshBuilder::Box(name, size);
    o->AddComponent<engine::MeshRenderer>()->SetMaterial(look);
    o->SetActive(false);
    return o;
}

void RaceEffects::Awake() {
    if (lens) restFieldOfView_ = fieldOfView_ = lens->fieldOfView;
    root_ = engine::GameObject::Create("RaceEffects");
    streakLook_ = Glow("Streak", kAir, 0.0f);
    shiftFlameLook_ = Glow("ShiftFlame", kAccent, 0.85f);
    nitroFlameLook_ = Glow("NitroFlame", kNitro, 0.8f);
    smokeLook_ = std::make_shared<engine::Material>(
        "TyreSmoke", Color{kSmoke.r, kSmoke.g, kSmoke.b, 0.0f}, Color{0.12f, 0.12f, 0.14f, 1.0f});
    for (Streak& s : streaks_) {
        s.transform = Piece("Streak", streakLook_, {0.07f, 0.07f, 1.0f})->transform();
    }
    for (Puff& p : puffs_) {
        // Each puff its own material, so each fades on its own.
        auto look = std::make_shared<engine::Material>("TyreSmoke", smokeLook_->color,
                                                       smokeLook_->emissiveColor);
        p.transform = Piece("Smoke", look, {1.0f, 1.0f, 1.0f})->transform();
        p.look = look;
    }
    shiftFlame_ = Piece("ShiftFlame", shiftFlameLook_, {0.16f, 0.16f, 1.0f})->transform();
    nitroFlame_ = Piece("NitroFlame", nitroFlameLook_, {0.26f, 0.22f, 1.0f})->transform();
    // Flames, not boxes: each shape is made once and shared by what wears it.
    shiftFlame_->gameObject()->GetComponent<engine::MeshFilter>()->mesh =
        FlameMesh("ShiftFlame", 0.08f, 0.08f);
    nitroFlame_->gameObject()->GetComponent<engine::MeshFilter>()->mesh =
        FlameMesh("NitroFlame", 0.15f, 0.13f);
    // A hot, pale core at each flame's root, inside its colour.
    flameCoreLook_ = Glow("FlameCore", kAir, 0.9f);
    const std::shared_ptr<engine::Mesh> core = FlameMesh("FlameCore", 0.04f, 0.04f);
    for (engine::Transform* flame : {shiftFlame_, nitroFlame_}) {
        engine::GameObject* o = engine::GameObject::Create("FlameCore", flame);
        o->AddComponent<engine::MeshFilter>()->mesh = core;
        o->AddComponent<engine::MeshRenderer>()->SetMaterial(flameCoreLook_);
        o->transform()->SetLocalPosition({0.0f, 0.0f, 0.2f});
        o->transform()->SetLocalScale({1.0f, 1.0f, 0.55f});
    }
    // The blue heat round the nitro's flame, wider and fainter, tapering the same way.
    nitroGlowLook_ = Glow("NitroGlow", kNitro, 0.22f);
    nitroGlow_ = Piece("NitroGlow", nitroGlowLook_, {2.1f, 0.6f, 1.0f})->transform();
    nitroGlow_->gameObject()->GetComponent<engine::MeshFilter>()->mesh =
        FlameMesh("NitroGlow", 0.55f, 0.34f);
}

void RaceEffects::OnDestroy() {
    Unhook();
    // The scene's unloading may have taken the pieces first.
    if (engine::GameObject* root = root_.Get()) engine::Destroy(root);
    root_ = nullptr;
}

void RaceEffects::Hook(ZK_DragCarController* car) {
    Unhook();
    car_ = car;
    shiftToken_ = car->OnShift.Subscribe([this](const ShiftEvent& shift) {
        if (shift.kind == ShiftEvent::Kind::Launch) OnLaunched();
        if (shift.kind == ShiftEvent::Kind::Up) OnShifted();
    });
    engine::Bounds all;
    bool any = false;
    for (const engine::MeshRenderer* r :
         car->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        engine::Bounds b;
        if (!r->WorldBounds(b)) continue;
        if (any) {
            all.Encapsulate(b);
        } else {
            all = b;
            any = true;
        }
    }
    if (any) carHalfLength_ = all.extents.z;
}

void RaceEffects::Unhook() {
    if (ZK_DragCarController* car = car_.Get()) {
        car->OnShift.Unsubscribe(shiftToken_);
    }
    car_ = nullptr;
}

void RaceEffects::OnLaunched() {
    Kick(kLaunchKick);
    ZK_DragCarController* car = car_.Get();
    // A launch over the band (graded late by the drivetrain from the same
    // revs) spins the rear tyres.
    if (car && car->LaunchRMP() >= car->MaxRPM - 1800.0f) {
        smokeLeft_ = kSmokeTime;
        smokeEvery_ = 0.0f;
    }
}

void RaceEffects::OnShifted() {
    Kick(kShiftKick);
    shiftFlameLeft_ = kShiftFlameTime;
}

void RaceEffects::Kick(float degrees) {
    kick_ = std::max(kick_, degrees);
    kickTime_ = 0.0f;
}

float RaceEffects::Random() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void RaceEffects::LateUpdate() {
    ZK_GamePlayController* race = ZK_GamePlayController::Instance();
    ZK_DragCarController* car = race ? race->Player() : nullptr;
    if (!car) return;
    if (car != car_.Get()) Hook(car);
    const float dt = engine::Time::DeltaTime();
    const float speed = std::max(car->CurrentVelocity(), 0.0f);
    const bool nitro = car->nitroBoost > 0.0f;
    Widen(speed, nitro, dt);
    Shake(dt);
    Rush(car->transform()->Position(), speed, nitro);
    Flames(*car, nitro, dt);
    Smoke(*car, dt);
}

void RaceEffects::Widen(float speed, bool nitro, float dt) {
    if (!lens) return;
    const float wanted =
        restFieldOfView_ + kFieldOfViewPerSpeed * speed + (nitro ? kFieldOfViewNitro : 0.0f);
    fieldOfView_ += (wanted - fieldOfView_) * (1.0f - std::exp(-dt * 3.0f));
    lens->fieldOfView = fieldOfView_;
}

void RaceEffects::Shake(float dt) {
    engine::Transform* self = transform();
    const engine::Quaternion now = self->Rotation();
    if (!(now == written_)) rigRotation_ = now;
    kickTime_ += dt;
    const float size = kick_ * std::exp(-kickTime_ * 7.0f);
    if (size < 0.01f) {
        kick_ = 0.0f;
        written_ = rigRotation_;
        if (!(now == rigRotation_)) self->SetRotation(rigRotation_);
        return;
    }
    const float t = kickTime_;
    const engine::Quaternion jolt = engine::Quaternion::Euler(
        size * std::sin(t * 53.0f), size * 0.6f * std::sin(t * 41.0f + 1.3f),
        size * 0.4f * std::sin(t * 37.0f + 2.1f));
    written_ = rigRotation_ * jolt;
    self->SetRotation(written_);
}

Vector3 RaceEffects::StreakPlace(const Vector3& car, float ahead) {
    // Beside the two lanes (the rival's is 4.8 m to the player's right), or
    // above the cars' roofs anywhere across the road: never through a car.
    const float band = Random();
    float x = 0.0f, y = 0.0f;
    if (band < 0.35f) {
        x = -1.5f - 2.6f * Random();
        y = 0.3f + 2.5f * Random();
    } else if (band < 0.7f) {
        x = 6.3f + 2.6f * Random();
        y = 0.3f + 2.5f * Random();
    } else {
        x = -3.0f + 10.5f * Random();
        y = 1.9f + 1.6f * Random();
    }
    return {car.x + x, car.y + y, car.z + ahead};
}

void RaceEffects::Rush(const Vector3& car, float speed, bool nitro) {
    const float strength = std::clamp((speed - kStreakSpeed) / 20.0f, 0.0f, 1.0f);
    const bool shown = strength > 0.0f;
    if (!streaksPlaced_ && shown) {
        for (Streak& s : streaks_)
            s.at = StreakPlace(car, -kStreakReach + 2.0f * kStreakReach * Random());
        streaksPlaced_ = true;
    }
    streakLook_->emissiveColor = nitro ? kNitro : kAir;
    streakLook_->color.a = strength * (nitro ? 0.9f : 0.55f);
    // Still air the car drives through: each streak stays where it is, drawn
    // as long as the car covers in a few hundredths of a second, and is let
    // out again ahead once the car has left it behind.
    const float length = std::max(speed * 0.07f, 0.1f);
    const Vector3 eye = transform()->Position();
    for (Streak& s : streaks_) {
        engine::GameObject* o = s.transform->gameObject();
        if (shown && s.at.z < car.z - kStreakReach)
            s.at = StreakPlace(car, kStreakReach * (0.5f + 0.5f * Random()));
        // The camera rides beside the cars too: a streak it flies through
        // would fill the screen with one slab of colour for a frame.
        const bool byTheLens = std::hypot(s.at.x - eye.x, s.at.y - eye.y) < kStreakClearOfLens &&
                               std::abs(s.at.z - eye.z) < 0.5f * length + kStreakClearOfLens;
        const bool drawn = shown && !byTheLens;
        if (o->activeSelf() != drawn) o->SetActive(drawn);
        if (!drawn) continue;
        s.transform->SetPosition(s.at);
        s.transform->SetLocalScale({1.0f, 1.0f, length});
    }
}

void RaceEffects::Flames(const ZK_DragCarController& car, bool nitro, float dt) {
    const engine::Transform* body = car.transform();
    const Vector3 tail = body->Position() +
                         body->Rotation() * Vector3{kExhaustSide, kExhaustHeight, -carHalfLength_};
    shiftFlameLeft_ = std::max(shiftFlameLeft_ - dt, 0.0f);
    const bool spit = shiftFlameLeft_ > 0.0f && !nitro;
    if (shiftFlame_->gameObject()->activeSelf() != spit) shiftFlame_->gameObject()->SetActive(spit);
    // A flame's tongues turn and its girth breathes from frame to frame:
    // that is its flicker.
    auto flicker = [this, body](engine::Transform* flame, float length, float girth) {
        flame->SetRotation(body->Rotation() *
                           engine::Quaternion::Euler(0.0f, 0.0f, 360.0f * Random()));
        flame->SetLocalScale({girth, girth, length});
    };
    if (spit) {
        const float length = 0.25f + 0.6f * shiftFlameLeft_ / kShiftFlameTime;
        shiftFlame_->SetPosition(tail - body->Forward() * (length * 0.5f));
        flicker(shiftFlame_, length, 0.85f + 0.3f * Random());
    }
    if (nitroFlame_->gameObject()->activeSelf() != nitro)
        nitroFlame_->gameObject()->SetActive(nitro);
    if (nitroGlow_->gameObject()->activeSelf() != nitro) nitroGlow_->gameObject()->SetActive(nitro);
    if (nitro) {
        // A short flame that flickers.
        const float length = 1.4f + 0.6f * Random();
        nitroFlame_->SetPosition(tail - body->Forward() * (length * 0.5f));
        flicker(nitroFlame_, length, 0.85f + 0.3f * Random());
        const float glow = 2.2f + 0.8f * length;
        nitroGlow_->SetPosition(tail - body->Forward() * (glow * 0.5f - 0.1f));
        flicker(nitroGlow_, glow, 0.9f + 0.2f * Random());
        nitroGlowLook_->color.a = 0.12f + 0.06f * Random();
    }
}

void RaceEffects::Smoke(const ZK_DragCarController& car, float dt) {
    if (smokeLeft_ > 0.0f) {
        smokeLeft_ -= dt;
        smokeEvery_ -= dt;
        if (smokeEvery_ <= 0.0f) {
            smokeEvery_ = kSmokeTime / static_cast<float>(kSmokePuffs);
            auto oldest =
                std::max_element(puffs_.begin(), puffs_.end(), [](const Puff& a, const Puff& b) {
                    return (a.age < 0.0f ? 1e9f : a.age) < (b.age < 0.0f ? 1e9f : b.age);
                });
            const engine::Transform* body = car.transform();
            const float side = (Random() < 0.5f ? -0.8f : 0.8f) + 0.2f * (Random() - 0.5f);
            oldest->at =
                body->Position() +
                body->Rotation() * Vector3{side, 0.3f, -carHalfLength_ + 0.8f - 0.6f * Random()};
            oldest->age = 0.0f;
            // Turned every way, so the puffs read as a cloud, not a row of boxes.
            oldest->transform->SetRotation(
                engine::Quaternion::Euler(360.0f * Random(), 360.0f * Random(), 360.0f * Random()));
        }
    }
    for (Puff& p : puffs_) {
        engine::GameObject* o = p.transform->gameObject();
        if (p.age < 0.0f) continue;
        p.age += dt;
        const float life = p.age / kSmokeTime;
        if (life >= 1.0f) {
            p.age = -1.0f;
            o->SetActive(false);
            continue;
        }
        if (!o->activeSelf()) o->SetActive(true);
        const float size = 0.35f + 0.9f * life;
        p.transform->SetPosition(p.at + Vector3{0.0f, 0.6f * life, 0.0f});
        p.transform->SetLocalScale({size, size, size});
        p.look->color.a = 0.4f * (1.0f - life) * (1.0f - life);
    }
}
