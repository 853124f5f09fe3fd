/*
 * Builds a street with two moving cars, a chase camera and, separately, a dashboard, all from
 * meshes and textures made in code. BuildRaceScene sets the global render settings first, then
 * adds the light, road, lamps, buildings, cars and camera; small helpers create the objects and
 * attach their components. Drive moves the cars and Chase makes the camera follow the player's.
 * Sizes and positions come from fixed numbers and loop counters, so the same options give the same
 * scene each time. CountTriangles then measures what was built.
 */
#include "race_test_scene.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"

namespace frontend_test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Vector3;

// Moves its object along z by speed times the frame time, so a frame of 0.1 seconds at speed 14
// adds 1.4 units whatever the frame rate.
class Drive final : public engine::Component {
  public:
    float speed = 10.0f;
    void Update() override {
        transform()->Translate(Vector3{0, 0, speed * engine::Time::DeltaTime()});
    }
};

// Follows in LateUpdate while Drive moves in Update, so the camera is not tied to the order of the
// two components within one update pass.
class Chase final : public engine::Component {
  public:
    engine::Transform* target = nullptr;
    void LateUpdate() override {
        // The target is assigned only after the component has been added, so until then it is null
        // and the camera stays where it is.
        if (!target) return;
        Vector3 p = target->Position();
        transform()->SetPosition(p + Vector3{1.5f, 2.2f, -7.0f});
        transform()->LookAt(p + Vector3{0, 0.8f, 6.0f});
    }
};

// The position is relative to the parent, or to the world without one. The mesh may be shared
// between objects, but each call makes its own material, so colours can differ between objects
// that use the same mesh.
GameObject* Solid(const std::string& name, std::shared_ptr<engine::Mesh> mesh, Color color,
                  Vector3 position, engine::Transform* parent = nullptr,
                  Color emissive = Color::Black()) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetLocalPosition(position);
    o->AddComponent<engine::MeshFilter>(std::move(mesh));
    o->AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Material>(name, color, emissive));
    return o;
}

// The body is the root and everything else hangs from it, so a single Drive on the returned object
// moves the whole car. Its z is 0 at the start, and lane sets x.
GameObject* Car(const std::string& name, Color paint, float lane) {
    GameObject* car =
        Solid(name, MeshBuilder::Box(name, {1.8f, 0.7f, 4.2f}), paint, {lane, 0.65f, 0.0f});
    // Only the body is given the car layer here; the cabin, wheels and headlights are created
    // without setting one.
    car->SetLayer(engine::Layers::kCar);
    Solid(name + "Cabin", MeshBuilder::Box("Cabin", {1.5f, 0.55f, 2.0f}),
          paint * Color(0.7f, 0.7f, 0.7f), {0, 0.6f, -0.3f}, car->transform());
    // One mesh serves the four wheels. Their centres end up at 0.65 - 0.3 = 0.35, the same as the
    // 0.35 given to the cylinder, so the wheels rest on the road at height 0.
    auto wheel = MeshBuilder::Cylinder("Wheel", 0.35f, 0.3f, 24, Color(0.1f, 0.1f, 0.1f));
    for (float x : {-0.9f, 0.9f}) {
        for (float z : {-1.4f, 1.4f}) {
            Solid(name + "Wheel", wheel, Color::White(), {x, -0.3f, z}, car->transform());
        }
    }
    for (float x : {-0.6f, 0.6f}) {
        GameObject* head = GameObject::Create(name + "Headlight", car->transform());
        // The body is 4.2 long, so its front is at 2.1; at 2.2 the lamps sit just outside it. Each
        // car adds two spot lights, four in the scene.
        head->transform()->SetLocalPosition({x, 0.1f, 2.2f});
        auto* light = head->AddComponent<engine::Light>();
        light->type = engine::LightType::Spot;
        light->color = Color(1.0f, 0.95f, 0.8f);
        light->intensity = 2.0f;
        light->range = 35.0f;
        light->spotAngle = 50.0f;
    }
    return car;
}

}  // namespace

engine::Camera* BuildRaceScene(engine::World& world, const RaceSceneOptions& options) {
    (void)world;
    // The settings are static and outlive a world, so they are reset before use or values from an
    // earlier scene would carry over.
    engine::RenderSettings::Reset();
    engine::RenderSettings::fog = true;
    if (options.night) {
        engine::RenderSettings::ambientLight = Color(0.06f, 0.07f, 0.12f);
        // Fog and sky have the same colour at night, so distant objects fade into the background
        // rather than stand out against it.
        engine::RenderSettings::fogColor = Color(0.02f, 0.03f, 0.06f);
        engine::RenderSettings::skyboxColor = Color(0.02f, 0.03f, 0.06f);
        engine::RenderSettings::fogMode = engine::FogMode::Exponential;
        engine::RenderSettings::fogDensity = 0.012f;
    } else {
        engine::RenderSettings::ambientLight = Color(0.45f, 0.42f, 0.38f);
        engine::RenderSettings::fogColor = Color(0.85f, 0.75f, 0.6f);
        engine::RenderSettings::skyboxColor = Color(0.55f, 0.7f, 0.9f);
        engine::RenderSettings::fogMode = engine::FogMode::Linear;
        // Linear fog uses a start and an end instead of a density. Halfway, at 340, it is at half
        // strength, and it is complete at 600, before the camera's far plane at 700 cuts anything
        // off.
        engine::RenderSettings::fogStartDistance = 80.0f;
        engine::RenderSettings::fogEndDistance = 600.0f;
    }

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* sunLight = sun->AddComponent<engine::Light>();
    sunLight->color = options.night ? Color(0.35f, 0.4f, 0.6f) : Color(1.0f, 0.95f, 0.85f);
    sunLight->intensity = options.night ? 0.25f : 1.0f;

    const float length = 800.0f;
    // The ground lies 0.01 below the road, because two surfaces at the same height would flicker
    // where they overlap. Both are centred at z = 350 and reach from -50 to 750.
    Solid("Ground", MeshBuilder::Plane("Ground", 400.0f, length, Color(0.25f, 0.3f, 0.2f)),
          Color::White(), {0, -0.01f, length * 0.5f - 50.0f});
    Solid("Road", MeshBuilder::Plane("Road", 12.0f, length, Color(0.18f, 0.18f, 0.2f)),
          Color::White(), {0, 0, length * 0.5f - 50.0f});
    auto stripe = MeshBuilder::Box("Stripe", {0.2f, 0.02f, 3.0f}, Color(0.9f, 0.9f, 0.8f));
    for (int i = 0; i < 60; ++i) {
        // Stripes are 3 long and start 12 apart, which leaves gaps of 9. The last one is at -40 +
        // 59 * 12 = 668, still on the road.
        Solid("Stripe", stripe, Color::White(), {0, 0.01f, -40.0f + i * 12.0f});
    }

    auto pole = MeshBuilder::Box("Pole", {0.2f, 7.0f, 0.2f}, Color(0.4f, 0.4f, 0.45f));
    auto lampHead = MeshBuilder::Box("LampHead", {0.8f, 0.25f, 0.5f}, Color::White());
    for (int i = 0; i < options.lampPairs; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            // With 20 pairs the lamps run from z = -20 to 550. A pole is 7 high and centred at
            // 3.5, so its foot is at road height.
            float z = -20.0f + i * 30.0f;
            GameObject* lamp = Solid("Lamp", pole, Color::White(), {side * 7.5f, 3.5f, z});
            // The minus sign turns the head towards the road: the pole at x = 7.5 gets its head at
            // 7.1. The local height of 3.5 puts it at 7, the top of the pole.
            Solid("LampHead", lampHead, Color(0.3f, 0.3f, 0.3f), {-side * 0.4f, 3.5f, 0},
                  lamp->transform(), options.night ? Color(1.0f, 0.85f, 0.5f) : Color::Black());
            // Point lights exist only at night, two for each pair, so lampPairs sets the lighting
            // load as well as the geometry: 20 pairs make 40 lights.
            if (options.night) {
                GameObject* glow = GameObject::Create("LampLight", lamp->transform());
                glow->transform()->SetLocalPosition({-side * 1.5f, 3.2f, 0});
                auto* light = glow->AddComponent<engine::Light>();
                light->type = engine::LightType::Point;
                light->color = Color(1.0f, 0.8f, 0.5f);
                light->intensity = 1.6f;
                light->range = 16.0f;
            }
        }
    }

    // A single unit cube is shared by the buildings, and the scale gives each its size.
    auto block = MeshBuilder::Box("Building", {1, 1, 1}, Color::White());
    for (int i = 0; i < options.buildings; ++i) {
        float side = (i % 2 == 0) ? -1.0f : 1.0f;
        // The remainders vary the sizes without random numbers, so every run is alike. For i = 1,
        // height is 6 + 14 = 20 and width is 8 + 4 = 12.
        float height = 6.0f + static_cast<float>((i * 37) % 23);
        float width = 8.0f + static_cast<float>((i * 11) % 7);
        // Half the width is added to 16, so the wall facing the road stays at 16 however wide the
        // building is. Even and odd indexes take opposite sides, and i / 2 gives both the same z.
        GameObject* b =
            Solid("Building", block, Color(0.35f + 0.05f * (i % 4), 0.33f, 0.3f + 0.04f * (i % 3)),
                  {side * (16.0f + width * 0.5f), height * 0.5f, -40.0f + (i / 2) * 14.0f});
        b->transform()->SetLocalScale({width, height, 10.0f});
    }

    GameObject* player = Car("PlayerCar", Color(0.8f, 0.1f, 0.1f), -2.5f);
    // The player is faster by 1, so it pulls ahead by one unit each second and the view changes
    // over time.
    player->AddComponent<Drive>()->speed = 14.0f;
    GameObject* opponent = Car("OpponentCar", Color(0.1f, 0.3f, 0.85f), 2.5f);
    opponent->AddComponent<Drive>()->speed = 13.0f;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = engine::Camera::kMainCameraTag;
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 700.0f;
    // Cuts the default layer at 400 although the far plane is at 700. The spherical setting
    // measures the distance from the camera itself, so turning does not change what is culled.
    camera->layerCullDistances[engine::Layers::kDefault] = 400.0f;
    camera->layerCullSpherical = true;
    cameraObject->AddComponent<Chase>()->target = player->transform();
    // Matches what Chase computes for the player's start at (-2.5, 0.65, 0): adding (1.5, 2.2, -7)
    // gives this position, and adding (0, 0.8, 6) gives the point looked at. A picture taken
    // before the first update therefore has the same view.
    cameraObject->transform()->SetPosition({-1.0f, 2.85f, -7.0f});
    cameraObject->transform()->LookAt(Vector3{-2.5f, 1.45f, 6.0f});
    return camera;
}

namespace {

// Both anchors are the same point, so the size delta is the full size and the position is an
// offset from that point of the parent. Anchor (1, 0) with offset (-170, 170) stays near the
// bottom right corner at any resolution.
engine::RectTransform* UiObject(const std::string& name, engine::Transform* parent,
                                engine::Vector2 anchor, engine::Vector2 position,
                                engine::Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetLayer(engine::Layers::kUI);
    auto* r = o->AddComponent<engine::RectTransform>();
    r->SetAnchorMin(anchor);
    r->SetAnchorMax(anchor);
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return r;
}

// A ring drawn in code, the way the game's generated sprites are.
std::shared_ptr<engine::Sprite> RingSprite(Color inner, Color outer) {
    const int n = 128;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Takes the centre of the pixel and maps it to -1 to 1, so the ring is symmetric: x =
            // 0 gives about -0.992 and x = 127 gives 0.992.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // Two ramps, each one pixel wide, smooth the edges. A radius of 1 is 64 pixels, so
            // alpha rises from 0 at 0.7 to full 1/64 further out and falls again just before 1.
            // The middle and the corners stay transparent.
            float a =
                engine::Clamp01((1.0f - r) * n * 0.5f) * engine::Clamp01((r - 0.7f) * n * 0.5f);
            // The colour goes from inner at 0.7 to outer at the rim; at 0.85 it is an even mix.
            Color c = Color::Lerp(inner, outer, (r - 0.7f) / 0.3f);
            std::uint8_t* p = px.data() + (y * n + x) * 4;
            p[0] = static_cast<std::uint8_t>(c.r * 255);
            p[1] = static_cast<std::uint8_t>(c.g * 255);
            p[2] = static_cast<std::uint8_t>(c.b * 255);
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    }
    return engine::Sprite::Create(engine::Texture2D::FromPixels(n, n, std::move(px), "Ring"));
}

std::shared_ptr<engine::Sprite> SolidSprite(Color c) {
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4, c, "Solid"));
}

// Returns the text component so that the caller can still change its style or switch it off.
engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                    engine::Vector2 position, engine::Vector2 size, const std::string& text,
                    int fontSize, engine::TextAnchor alignment, Color color = Color::White()) {
    auto* t =
        UiObject(name, parent, anchor, position, size)->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    return t;
}

}  // namespace

// The canvas comes first because the other elements hang from its transform, directly or through a
// parent such as the gauge or the bar.
void BuildRaceHud() {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->SetLayer(engine::Layers::kUI);
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    // Gives width and height equal weight. At 1920x1080 both are 1.5 times the reference, so the
    // choice matters only for other aspect ratios.
    scaler->matchWidthOrHeight = 0.5f;
    engine::Transform* root = canvasObject->transform();

    auto* gauge = UiObject("Tachometer", root, {1, 0}, {-170, 170}, {260, 260});
    auto* back = gauge->gameObject()->AddComponent<engine::Image>();
    back->sprite = RingSprite(Color(0.2f, 0.2f, 0.25f), Color(0.35f, 0.35f, 0.4f));
    // Has the size and centre of the grey ring behind it, so the filled part covers that ring
    // exactly and the rest stays visible.
    auto* needle = UiObject("Revs", gauge->transform(), {0.5f, 0.5f}, {0, 0}, {260, 260});
    auto* revs = needle->gameObject()->AddComponent<engine::Image>();
    revs->sprite = RingSprite(Color(1.0f, 0.6f, 0.1f), Color(1.0f, 0.1f, 0.1f));
    revs->type = engine::ImageType::Filled;
    revs->fillMethod = engine::FillMethod::Radial360;
    revs->fillOrigin = 0;
    // 0.68 of a full circle is about 245 degrees, which leaves a clear gap for a picture to show.
    revs->SetFillAmount(0.68f);
    Label("Speed", gauge->transform(), {0.5f, 0.5f}, {0, 10}, {200, 80}, "186", 64,
          engine::TextAnchor::MiddleCenter);
    Label("Gear", gauge->transform(), {0.5f, 0.5f}, {0, -50}, {200, 40}, "GEAR 4", 24,
          engine::TextAnchor::MiddleCenter, Color(1.0f, 0.8f, 0.3f))
        ->fontStyle = engine::FontStyle::BoldAndItalic;

    auto* nitroBack = UiObject("NitroBack", root, {0, 0}, {200, 60}, {320, 28});
    // No sprite is set, only a half transparent black, so a plain coloured image is drawn too.
    nitroBack->gameObject()->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.5f);
    // 312x20 inside 320x28 leaves a border of 4 on every side. Filled to 0.4, the bar is about 125
    // wide.
    auto* nitro = UiObject("Nitro", nitroBack->transform(), {0.5f, 0.5f}, {0, 0}, {312, 20});
    auto* bar = nitro->gameObject()->AddComponent<engine::Image>();
    bar->sprite = SolidSprite(Color(0.2f, 0.8f, 1.0f));
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->SetFillAmount(0.4f);
    Label("NitroLabel", nitroBack->transform(), {0.5f, 1}, {0, 22}, {320, 24}, "NITRO", 18,
          engine::TextAnchor::LowerLeft);

    auto* shift = UiObject("ShiftButton", root, {0, 0}, {120, 190}, {160, 90});
    auto* button = shift->gameObject()->AddComponent<engine::Image>();
    button->sprite = SolidSprite(Color(0.3f, 0.3f, 0.3f));
    // The two sprites differ clearly, grey and green, so a picture shows which of them was used.
    button->overrideSprite = SolidSprite(Color(0.1f, 0.6f, 0.2f));
    Label("ShiftLabel", shift->transform(), {0.5f, 0.5f}, {0, 0}, {160, 90}, "SHIFT\nUP", 26,
          engine::TextAnchor::MiddleCenter);

    auto* raw = UiObject("Minimap", root, {1, 1}, {-110, -110}, {160, 160});
    auto* rawImage = raw->gameObject()->AddComponent<engine::RawImage>();
    auto checker = std::make_shared<engine::Texture2D>(8, 8, Color::White(), "Checker");
    // Eight texels are spread over a much larger area; point filtering keeps the squares' edges
    // sharp where blending would blur them.
    checker->filterMode = engine::FilterMode::Point;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if ((x + y) % 2) checker->SetPixel(x, y, Color(0.1f, 0.1f, 0.1f, 1.0f));
        }
    }
    rawImage->texture = checker;
    // A size of 2 asks for the texture twice in each direction, so 16 squares share 160 units, 10
    // each, and repetition beyond 1 is put to use.
    rawImage->uvRect = {0, 0, 2, 2};

    Label("Perfect", root, {0.5f, 0.5f}, {0, 160}, {600, 90}, "PERFECT SHIFT!", 56,
          engine::TextAnchor::MiddleCenter, Color(0.3f, 1.0f, 0.4f));
    // Too long for one line of its 400 wide box, and the dash is not ASCII, so both wrapping and
    // multi-byte characters are covered.
    auto* timer = Label("Timer", root, {0, 1}, {220, -60}, {400, 90},
                        "Race time 0:12.345 — a longer line that wraps inside its box", 22,
                        engine::TextAnchor::UpperLeft);
    timer->fontStyle = engine::FontStyle::Bold;
    // Sits in the middle of the screen and is then disabled, so it would be plain to see if the
    // enabled flag were ignored.
    Label("Hidden", root, {0.5f, 0.5f}, {0, 0}, {400, 90}, "SHOULD NOT SHOW", 40,
          engine::TextAnchor::MiddleCenter)
        ->SetEnabled(false);
}

// Counts per renderer, not per mesh: the wheel mesh shared by four wheels counts four times. Three
// indices make a triangle, and a renderer without a mesh adds nothing.
int CountTriangles(engine::World& world) {
    int total = 0;
    for (auto* renderer : world.FindObjectsOfType<engine::MeshRenderer>()) {
        if (const engine::Mesh* mesh = renderer->mesh()) {
            total += static_cast<int>(mesh->triangles().size() / 3);
        }
    }
    return total;
}

}  // namespace frontend_test
