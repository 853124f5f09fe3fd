#include "content/race/dashboard_ui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/game_mixer.h"
#include "content/localization/localized_text.h"
#include "content/pictures/pictures.h"
#include "content/pictures/raster.h"
#include "content/sound_effects.h"
#include "content/ui_builder.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "presentation/dashboard_controller.h"
#include "presentation/gear_shift_animation.h"
#include "presentation/predictive_shift_cue.h"
#include "race/drivetrain/drag_car_controller.h"
#include "uikit/x_tween_position.h"

namespace content {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

using namespace palette;

// Layout, in canvas units at 1280x720.
constexpr float kPanelWidth = 484.0f;
constexpr float kPanelHeight = 214.0f;
constexpr float kDialSize = 200.0f;
// The dial stands left of centre, leaving the right for the speed.
constexpr float kDialX = -44.0f;
constexpr float kLightBarWidth = 264.0f;
constexpr float kLightBarHeight = 60.0f;
constexpr float kLightSize = 34.0f;
// The lamps sit in the bar's upper part, the predictive cue along its foot.
constexpr float kLampRaise = 6.0f;
constexpr float kCueBarWidth = 200.0f;
constexpr float kCueBarHeight = 7.0f;
// The dial is drawn larger than shown, so it stays crisp when scaled up.
constexpr int kDialPixels = 256;
// The engine speed every car is raced with, as the dial is printed.
constexpr float kDialMaxRpm = ZK_DragCarController::kRaceMaxRPM;
constexpr float kPerfectFrom = ShiftBandsFor(kDialMaxRpm).perfectShift.low;
constexpr float kPerfectTo = ShiftBandsFor(kDialMaxRpm).perfectShift.high;
// The launch that is quick: the engines hold their peak torque across the
// whole launch window, so every launch the verdict calls perfect pulls alike.
constexpr float kFastLaunchFrom = ShiftBandsFor(kDialMaxRpm).launch.low;
constexpr float kFastLaunchTo = ShiftBandsFor(kDialMaxRpm).launch.high;

constexpr float kDeg = engine::kPi / 180.0f;

// Math angle (counter-clockwise from +x), degrees, of a dial direction.
float MathAngle(float rpm) { return 90.0f + DialDirection(rpm); }

Vector2 Polar(Vector2 c, float radius, float mathDeg) {
    return {c.x + radius * std::cos(mathDeg * kDeg), c.y + radius * std::sin(mathDeg * kDeg)};
}

// A sprite drawn once and kept as a resource, so each race load reuses it.
std::shared_ptr<engine::Sprite> Art(const std::string& path,
                                    std::shared_ptr<engine::Texture2D> (*draw)()) {
    if (!engine::Resources::Exists(path)) {
        engine::Resources::Register(path, [draw]() -> std::shared_ptr<engine::Asset> {
            return engine::Sprite::Create(draw());
        });
    }
    return engine::Resources::Load<engine::Sprite>(path);
}

// The dial's ticks, one every 250 rev/min: long at each thousand, middling
// at each half, red from where a shift turns late. `ink` 0: red, 1: the
// thousands, 2: the rest.
int TickInk(int rpm) { return rpm >= kPerfectTo ? 0 : rpm % 1000 == 0 ? 1 : 2; }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b, float radius) {
    const Vector2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
    const float t =
        std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    const float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
    return std::sqrt(dx * dx + dy * dy) - radius;
}

// One tick as a shape that knows its own small box, so the dial's painter
// only visits the pixels round it. The ticks stand far enough apart that
// no pixel is touched by two, so painting them one by one is the same as
// painting each ink at once.
Shape DialTick(Vector2 c, float size, int tick) {
    const bool major = tick % 1000 == 0, half = tick % 500 == 0;
    const float at = MathAngle(static_cast<float>(tick));
    const float outer = size * 0.445f;
    const float inner = outer - (major ? 18.0f : half ? 11.0f : 6.0f);
    const float radius = major ? 2.4f : 1.3f;
    const Vector2 a = Polar(c, inner, at), b = Polar(c, outer, at);
    const Bounds box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                     std::max(a.y, b.y)};
    return Shape([=](Vector2 p) { return SegmentDistance(p, a, b, radius); }, box.Grown(radius),
                 1.0f);
}

std::shared_ptr<engine::Texture2D> DrawDial() {
    const float s = kDialPixels;
    const Vector2 c{s / 2, s / 2};
    Raster r(kDialPixels, kDialPixels);
    r.FillVertical(shape::Circle(c, s * 0.49f), kGround, kPanel);
    r.Stroke(shape::Circle(c, s * 0.475f), 5.0f, kRaised);
    // The bands: green where a shift counts as perfect, red beyond it.
    const float band = s * 0.405f;
    r.Fill(shape::Arc(c, band, 8.0f, MathAngle(kPerfectTo), MathAngle(kPerfectFrom)), kGo);
    r.Fill(shape::Arc(c, band, 8.0f, MathAngle(kDialMaxRpm), MathAngle(kPerfectTo)), kStop);
    // Inside the band, where to hold the revs on the line: the launches
    // that are as quick as any, every car alike.
    r.Fill(shape::Arc(c, band - 12.0f, 4.0f, MathAngle(kFastLaunchTo), MathAngle(kFastLaunchFrom)),
           kCaution);
    const Color inks[] = {kStop, kText, kTextDim};
    for (int tick = 0; tick <= static_cast<int>(kDialMaxRpm); tick += 250) {
        r.Fill(DialTick(c, s, tick), inks[TickInk(tick)]);
    }
    return r.ToTexture("Dial");
}

std::shared_ptr<engine::Texture2D> DrawNeedle() {
    const float s = kDialPixels;
    const Vector2 c{s / 2, s / 2};
    Raster r(kDialPixels, kDialPixels);
    // Drawn where the needle points with no rotation: the dial's direction
    // for a rotation of 0, so turning the image by the controller's angle
    // puts it on the printed scale.
    const float a = MathAngle(0.0f) - DashboardController::kNeedleZero;
    const Vector2 tip = Polar(c, s * 0.43f, a);
    const Vector2 tail = Polar(c, -s * 0.07f, a);
    const Vector2 side = Polar({0, 0}, 1.0f, a + 90.0f);
    auto at = [&](Vector2 p, float w) { return Vector2{p.x + side.x * w, p.y + side.y * w}; };
    const Shape needle =
        shape::Polygon({at(tail, 4.5f), at(tip, 1.2f), at(tip, -1.2f), at(tail, -4.5f)});
    r.Fill(shape::Grow(needle, 2.5f), Hex(0xFF8A1F, 0.25f));
    r.Fill(needle, kAccent);
    return r.ToTexture("Needle");
}

std::shared_ptr<engine::Texture2D> DrawHub() {
    Raster r(64, 64);
    r.Fill(shape::Circle({32, 32}, 30), kRaised);
    r.Stroke(shape::Circle({32, 32}, 26), 4.0f, kAccent);
    return r.ToTexture("Hub");
}

std::shared_ptr<engine::Texture2D> DrawPanel() {
    const int w = static_cast<int>(kPanelWidth), h = static_cast<int>(kPanelHeight);
    Raster r(w, h);
    const Shape card = shape::Box({w / 2.0f, h / 2.0f}, {w / 2.0f - 1, h / 2.0f - 1}, 26.0f);
    r.FillVertical(card, Hex(0x0B0F17, 0.94f), Hex(0x1A2130, 0.94f));
    r.Stroke(shape::Grow(card, -1.0f), 2.0f, Hex(0x2C3648));
    return r.ToTexture("DashboardPanel");
}

std::shared_ptr<engine::Texture2D> DrawLightBar() {
    const int w = static_cast<int>(kLightBarWidth), h = static_cast<int>(kLightBarHeight);
    Raster r(w, h);
    const Shape pill = shape::Box({w / 2.0f, h / 2.0f}, {w / 2.0f - 1, h / 2.0f - 1}, h / 2.0f - 1);
    r.Fill(pill, Hex(0x0B0F17, 0.96f));
    r.Stroke(shape::Grow(pill, -1.0f), 2.0f, Hex(0x2C3648));
    return r.ToTexture("LightBar");
}

// The lights' shapes, white, tinted by their images: dots for the first
// two, an up arrowhead for the last, an octagon with a bar for over-rev,
// so the lights read without their colours.
constexpr int kLightPixels = 64;
Shape LightShape(int kind) {
    const float s = kLightPixels, m = s / 2;
    switch (kind) {
        case 0:
            return shape::Circle({m, m}, s * 0.40f);
        case 1:
            return shape::Grow(
                shape::Polygon({{m, s * 0.90f}, {s * 0.08f, s * 0.16f}, {s * 0.92f, s * 0.16f}}),
                -1.0f);
        default: {
            std::vector<Vector2> v;
            for (int i = 0; i < 8; ++i) v.push_back(Polar({m, m}, s * 0.43f, 22.5f + i * 45.0f));
            return shape::Polygon(std::move(v));
        }
    }
}

std::shared_ptr<engine::Texture2D> DrawLight(int kind, bool lit) {
    const float s = kLightPixels;
    Raster r(kLightPixels, kLightPixels);
    const Shape light = LightShape(kind);
    if (lit) {
        r.Fill(shape::Grow(light, 3.0f), Hex(0xFFFFFF, 0.28f));
        r.Fill(light, Color::White());
        if (kind == 2) {
            // The bar of a "no entry" sign, cut dark into the octagon.
            r.Fill(shape::Box({s / 2, s / 2}, {s * 0.26f, s * 0.07f}, 2.0f), kGround);
        }
    } else {
        r.Stroke(shape::Grow(light, -2.0f), 3.5f, Color::White());
    }
    return r.ToTexture(lit ? "LightOn" : "LightOff");
}

std::shared_ptr<engine::Texture2D> DotOn() { return DrawLight(0, true); }
std::shared_ptr<engine::Texture2D> DotOff() { return DrawLight(0, false); }
std::shared_ptr<engine::Texture2D> ArrowOn() { return DrawLight(1, true); }
std::shared_ptr<engine::Texture2D> ArrowOff() { return DrawLight(1, false); }
std::shared_ptr<engine::Texture2D> StopOn() { return DrawLight(2, true); }
std::shared_ptr<engine::Texture2D> StopOff() { return DrawLight(2, false); }

// The cue's bar, white to be tinted: its empty track (a drawn ground, like
// the gauge's) and the fill that runs along it.
std::shared_ptr<engine::Texture2D> DrawCueBar(const char* name) {
    const int w = static_cast<int>(kCueBarWidth), h = static_cast<int>(kCueBarHeight);
    Raster r(w, h);
    r.Fill(shape::Box({w / 2.0f, h / 2.0f}, {w / 2.0f, h / 2.0f}, h / 2.0f), Color::White());
    return r.ToTexture(name);
}
std::shared_ptr<engine::Texture2D> DrawCueTrack() { return DrawCueBar("CueTrack"); }
std::shared_ptr<engine::Texture2D> DrawCueStrip() { return DrawCueBar("CueStrip"); }

std::shared_ptr<engine::Texture2D> DrawGaugeBar() {
    Raster r(24, 140);
    r.Fill(shape::Box({12, 70}, {11, 69}, 10), Color::White());
    return r.ToTexture("GaugeBar");
}

std::shared_ptr<engine::Texture2D> DrawCuePill() {
    Raster r(300, 66);
    const Shape pill = shape::Box({150, 33}, {148, 31}, 31);
    r.Fill(pill, Hex(0x0B0F17, 0.9f));
    r.Stroke(shape::Grow(pill, -1.5f), 3.0f, Color::White());
    return r.ToTexture("CuePill");
}

std::shared_ptr<engine::Texture2D> DrawHintPill() {
    Raster r(250, 46);
    const Shape pill = shape::Box({125, 23}, {123, 21}, 21);
    r.Fill(pill, Hex(0x151B26, 0.94f));
    r.Stroke(shape::Grow(pill, -1.0f), 2.0f, Hex(0xFF8A1F, 0.8f));
    return r.ToTexture("HintPill");
}

engine::Image* Picture(RectTransform* rect, std::shared_ptr<engine::Sprite> sprite,
                       Color color = Color::White()) {
    engine::Image* image = AddImage(rect, color);
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    return image;
}

engine::Text* Readout(const char* name, Transform* parent, Vector2 anchor, Vector2 size,
                      Vector2 offset, int fontSize, Color color, engine::TextAnchor align) {
    engine::Text* text =
        AddText(CreateRect(name, parent, anchor, size, offset), "", fontSize, color);
    text->fontStyle = engine::FontStyle::Bold;
    text->alignment = align;
    text->horizontalOverflow = engine::HorizontalWrap::Overflow;
    text->verticalOverflow = engine::VerticalWrap::Overflow;
    return text;
}

void BuildDial(DashboardController* dash, Transform* root) {
    RectTransform* dial =
        CreateRect("RevCounter", root, {0.5f, 0.0f}, {kDialSize, kDialSize}, {kDialX, 7});
    Picture(dial, Art("UI/Dashboard/Dial", DrawDial));
    const float scale = kDialSize / kDialPixels;
    for (int k = 0; k <= 7; ++k) {
        const float a = MathAngle(k * 1000.0f);
        const Vector2 p = Polar({0, 0}, kDialPixels * 0.33f * scale, a);
        engine::Text* n = AddText(
            CreateRect("Rpm" + std::to_string(k), dial->transform(), {0.5f, 0.5f}, {30, 22}, p),
            std::to_string(k), 16, k * 1000.0f >= kPerfectTo ? kStop : kTextDim);
        n->fontStyle = engine::FontStyle::Bold;
    }
    AddText(CreateRect("RpmScale", dial->transform(), {0.5f, 0.5f}, {80, 18}, {0, 36}), "x1000", 14,
            kTextDim);
    // The gear in the lower half of the dial, clear of the needle's sweep.
    dash->GearValue = Readout("GearValue", dial->transform(), {0.5f, 0.5f}, {90, 64}, {0, -32}, 56,
                              kText, engine::TextAnchor::MiddleCenter);
    dash->GearValue->text = "N";
    dash->RMPValue = Readout("RMPValue", dial->transform(), {0.5f, 0.5f}, {90, 20}, {0, -72}, 16,
                             kTextDim, engine::TextAnchor::MiddleCenter);
    dash->RMPValue->fontStyle = engine::FontStyle::Normal;
    dash->RMPValue->text = "0";

    RectTransform* needle =
        CreateRect("RPMArrow", dial->transform(), {0.5f, 0.5f}, {kDialSize, kDialSize});
    dash->RPMArrow = Picture(needle, Art("UI/Dashboard/Needle", DrawNeedle));
    Picture(CreateRect("Hub", dial->transform(), {0.5f, 0.5f}, {24, 24}),
            Art("UI/Dashboard/Hub", DrawHub));
}

void BuildSpeed(DashboardController* dash, Transform* root) {
    RectTransform* box = CreateRect("Speed", root, {0.5f, 0.0f}, {150, 120}, {150, 46});
    // Digits of DejaVu Sans Bold share one width, so a right-aligned
    // number never shifts its digits as it changes.
    dash->SpeedValue = Readout("SpeedValue", box->transform(), {1.0f, 0.5f}, {170, 76}, {0, 12}, 64,
                               kText, engine::TextAnchor::MiddleRight);
    dash->SpeedValue->text = "0";
    // The unit the player chose, written when the car is attached.
    engine::Text* caption =
        AddText(CreateRect("SpeedCaption", box->transform(), {1.0f, 0.0f}, {150, 22}, {0, 6}),
                "km/h", 16, kTextDim);
    caption->alignment = engine::TextAnchor::MiddleRight;
    caption->fontStyle = engine::FontStyle::Bold;
    dash->SpeedUnit = caption;
}

void BuildNitroGauge(DashboardController* dash, Transform* root) {
    RectTransform* box = CreateRect("NitroGauge", root, {0.5f, 0.0f}, {60, 190}, {-200, 12});
    auto bar = Art("UI/Dashboard/GaugeBar", DrawGaugeBar);
    Picture(CreateRect("Track", box->transform(), {0.5f, 0.0f}, {24, 140}, {0, 30}), bar, kRaised);
    engine::Image* fill = Picture(
        CreateRect("nitroFill", box->transform(), {0.5f, 0.0f}, {24, 140}, {0, 30}), bar, kNitro);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Vertical;
    fill->fillOrigin = 0;
    dash->nitroFill = fill;
    Picture(CreateRect("NitroIcon", box->transform(), {0.5f, 0.0f}, {28, 28}, {0, 176}),
            engine::Resources::Load<engine::Sprite>(std::string(kPartIconFolder) + "Nitro"),
            kNitro);
    LocalizeText(
        AddText(CreateRect("NitroCaption", box->transform(), {0.5f, 0.0f}, {80, 22}, {0, 4}),
                "NITRO", 14, kTextDim),
        "race.nitro");
}

// A thin bar along the lights' foot that fills in the caution colour as
// the band comes, with a short tone when it is full.
void BuildPredictiveCue(DashboardController* dash, Transform* lights) {
    RectTransform* bar =
        CreateRect("PredictiveCue", lights, {0.5f, 0.0f}, {kCueBarWidth, kCueBarHeight}, {0, 5});
    Picture(bar, Art("UI/Dashboard/CueTrack", DrawCueTrack), kUnlit);
    auto strip = Art("UI/Dashboard/CueStrip", DrawCueStrip);
    engine::Image* fill = Picture(
        CreateRect("cueFill", bar->transform(), {0.5f, 0.5f}, {kCueBarWidth, kCueBarHeight}), strip,
        kCaution);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->SetFillAmount(0.0f);
    auto* cue = bar->gameObject()->AddComponent<PredictiveShiftCue>();
    cue->dashboard = dash;
    cue->cueFill = fill;
    cue->cueBar = bar->gameObject();
    auto* tone = bar->gameObject()->AddComponent<engine::AudioSource>();
    tone->clip = engine::Resources::Load<engine::AudioClip>(kShiftReadySoundPath);
    tone->playOnAwake = false;
    // Through the mixer with every other race sound, so the mute silences it.
    tone->outputAudioMixerGroup = GameMixerGroup(kSfxGroup);
    cue->cueTone = tone;
}

void BuildLights(DashboardController* dash, Transform* root) {
    RectTransform* bar = CreateRect("ShiftLights", root, {0.5f, 0.0f},
                                    {kLightBarWidth, kLightBarHeight}, {0, kPanelHeight - 22});
    Picture(bar, Art("UI/Dashboard/LightBar", DrawLightBar));
    struct Lamp {
        const char* name;
        std::shared_ptr<engine::Texture2D> (*on)();
        std::shared_ptr<engine::Texture2D> (*off)();
        Color color;
    };
    // As the genre reads them: get ready, shift now, too late; then the
    // limiter. Each has its shape as well as its colour.
    const Lamp lamps[] = {{"signalLigts", DotOn, DotOff, kCaution},
                          {"signalLigts", ArrowOn, ArrowOff, kGo},
                          {"signalLigts", StopOn, StopOff, kStop},
                          {"warningLight", StopOn, StopOff, kStop}};
    const float step = 56.0f;
    for (int i = 0; i < 4; ++i) {
        const Lamp& lamp = lamps[i];
        const std::string id = std::to_string(i);
        const float x = (i - 1.5f) * step;
        RectTransform* base = CreateRect("Lamp" + id, bar->transform(), {0.5f, 0.5f},
                                         {kLightSize, kLightSize}, {x, kLampRaise});
        Picture(base, Art("UI/Dashboard/LampOff" + id, lamp.off), kUnlit);
        RectTransform* lit =
            CreateRect(lamp.name, base->transform(), {0.5f, 0.5f}, {kLightSize, kLightSize});
        Picture(lit, Art("UI/Dashboard/LampOn" + id, lamp.on), lamp.color);
        lit->gameObject()->SetActive(false);
        if (i < 3) {
            dash->signalLigts.push_back(lit->gameObject());
        } else {
            dash->warningLight = lit->gameObject();
        }
    }
    BuildPredictiveCue(dash, bar->transform());
}

void BuildGasHint(DashboardController* dash, Transform* root) {
    RectTransform* hint = CreateRect("gasPedal", root, {0.5f, 0.0f}, {250, 46},
                                     {-kPanelWidth / 2 + 40, kPanelHeight + 44});
    Picture(hint, Art("UI/Dashboard/HintPill", DrawHintPill));
    Picture(CreateRect("Arrow", hint->transform(), {0.0f, 0.5f}, {22, 22}, {16, 0}),
            engine::Resources::Load<engine::Sprite>(kCueEarlyIconPath), kAccent);
    engine::Text* text =
        AddText(CreateRect("Text", hint->transform(), {0.0f, 0.5f}, {200, 40}, {44, 0}),
                "Hold the gas to rev", 18, kText);
    text->alignment = engine::TextAnchor::MiddleLeft;
    LocalizeText(text, "race.hold_gas");
    dash->gasPedal = hint->gameObject();
}

// The chequered flag on its badge. A won flag flies high and waves; a lost
// one hangs low and limp, in grey, so the two read apart without colour.
std::shared_ptr<engine::Texture2D> DrawEmblem(bool won) {
    constexpr int kSize = 160;
    const Vector2 c{kSize / 2.0f, kSize / 2.0f};
    Raster r(kSize, kSize);
    const Color disc = won ? kGo : Hex(0x4A5366);
    r.Fill(shape::Grow(shape::Circle(c, 74), 2), Hex(won ? 0x3BD16F : 0x4A5366, 0.25f));
    r.FillVertical(shape::Circle(c, 72), Hex(0x0B0F17), kRaised);
    r.Stroke(shape::Circle(c, 68), 6.0f, disc);
    const float pole = 48.0f;
    const float top = won ? 118.0f : 96.0f;
    r.Fill(shape::Segment({pole, 30}, {pole, won ? 124.0f : 104.0f}, 3.5f), kText);
    constexpr float kColumns = 6, kRows = 4;
    const float cell = 11.0f, left = pole + 2.0f;
    const float wave = won ? 5.0f : 1.5f;
    const float droop = won ? 0.0f : 2.6f;  // a limp flag sags towards its end
    // Its waving top edge at each column line.
    std::array<float, static_cast<std::size_t>(kColumns) + 1> edges{};
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const float at = static_cast<float>(i);
        edges[i] = top + wave * std::sin(at * 0.9f) - droop * at;
    }
    auto edge = [=](float i) { return edges[static_cast<std::size_t>(i)]; };
    // The flag in cell units: u along it, v down from its top edge,
    // straight between the column lines.
    auto cellAt = [=](Vector2 p) {
        const float u = (p.x - left) / cell;
        const float k = std::clamp(std::floor(u), 0.0f, kColumns - 1);
        const float y = edge(k) + (edge(k + 1) - edge(k)) * (u - k);
        return Vector2{u, (y - p.y) / cell};
    };
    // The flag's box: its top edge runs straight between the column lines,
    // so it is highest and lowest at one of them.
    Bounds flag{left, top, left + kColumns * cell, top};
    for (int i = 0; i <= kColumns; ++i) {
        flag.top = std::max(flag.top, edge(static_cast<float>(i)));
        flag.bottom = std::min(flag.bottom, edge(static_cast<float>(i)) - kRows * cell);
    }
    // Distance outside the flag, in pixels (the shear is slight).
    auto outside = [=](Vector2 uv) {
        return std::max({-uv.x, uv.x - kColumns, -uv.y, uv.y - kRows}) * cell;
    };
    const Color light = won ? Color::White() : Hex(0xB8C0CC);
    const Color dark = won ? Hex(0x151B26) : Hex(0x2C3648);
    r.Fill(Shape([=](Vector2 p) { return outside(cellAt(p)) - 0.4f; }, flag.Grown(0.4f), 0.0f),
           dark);
    // The light squares in one pass: inside a light square the distance to
    // its nearest edge counts as inside, in a dark one as outside.
    r.Fill(Shape(
               [=](Vector2 p) {
                   const Vector2 uv = cellAt(p);
                   const float fu = uv.x - std::floor(uv.x), fv = uv.y - std::floor(uv.y);
                   const float near = std::min({fu, 1.0f - fu, fv, 1.0f - fv}) * cell;
                   const bool lit = static_cast<int>(std::floor(uv.x) + std::floor(uv.y)) % 2 == 0;
                   return std::max(lit ? -near : near, outside(uv));
               },
               flag, 0.0f),
           light);
    return r.ToTexture(won ? "EmblemWon" : "EmblemLost");
}

std::shared_ptr<engine::Texture2D> EmblemWon() { return DrawEmblem(true); }
std::shared_ptr<engine::Texture2D> EmblemLost() { return DrawEmblem(false); }

}  // namespace

std::shared_ptr<engine::Sprite> ResultEmblem(bool won) {
    return won ? Art("UI/Result/Won", EmblemWon) : Art("UI/Result/Lost", EmblemLost);
}

float DialDirection(float rpm) {
    // The needle's own rule, turned from its artwork's zero to the dial's:
    // 0 rev/min sits left of straight up and the limit as far to the right.
    const float sweep = -DashboardController::kNeedleRpmFactor * kDialMaxRpm;
    return sweep * 0.5f + DashboardController::kNeedleRpmFactor * rpm;
}

engine::AnimationCurve CueEaseOut() {
    return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 2.2f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

engine::AnimationCurve CueOvershoot() {
    return engine::AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 2.6f}, {0.62f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

DashboardController* BuildDashboardWidgets(Transform* canvas) {
    RectTransform* root = CreateRect("Dashboard", canvas, {0.5f, 0.0f},
                                     {kPanelWidth, kPanelHeight + kLightBarHeight}, {0, 14});
    Picture(CreateRect("Panel", root->transform(), {0.5f, 0.0f}, {kPanelWidth, kPanelHeight}),
            Art("UI/Dashboard/Panel", DrawPanel));
    auto* dash = root->gameObject()->AddComponent<DashboardController>();
    BuildDial(dash, root->transform());
    BuildSpeed(dash, root->transform());
    BuildNitroGauge(dash, root->transform());
    BuildLights(dash, root->transform());
    BuildGasHint(dash, root->transform());
    return dash;
}

ShiftCueObjects BuildShiftCueWidgets(Transform* canvas) {
    // Under the top bar, over the skyline: lower down it would hide the
    // player's car, which the race camera keeps near the middle.
    RectTransform* holder = CreateRect("ShiftCues", canvas, {0.5f, 1.0f}, {300, 66}, {0, -112});
    auto cue = [&](const char* name, const char* word, const char* key, const char* icon,
                   Color color, bool overshoot) {
        RectTransform* rect = CreateRect(name, holder->transform(), {0.5f, 0.5f}, {300, 66});
        Picture(rect, Art("UI/CuePill", DrawCuePill), color);
        Picture(CreateRect("Mark", rect->transform(), {0.0f, 0.5f}, {38, 38}, {22, 0}),
                engine::Resources::Load<engine::Sprite>(icon), color);
        engine::Text* text =
            AddText(CreateRect("Word", rect->transform(), {0.0f, 0.5f}, {220, 60}, {70, 0}), word,
                    34, color);
        text->fontStyle = engine::FontStyle::Bold;
        text->alignment = engine::TextAnchor::MiddleLeft;
        LocalizeText(text, key);
        auto* slide = rect->gameObject()->AddComponent<XTweenPosition>();
        slide->from = {1000.0f, 0.0f, 0.0f};
        slide->to = {0.0f, 0.0f, 0.0f};
        slide->duration = overshoot ? 0.3f : 0.2f;
        slide->animationCurve = overshoot ? CueOvershoot() : CueEaseOut();
        rect->gameObject()->AddComponent<GearShiftAnimation>();
        rect->gameObject()->SetActive(false);
        return rect->gameObject();
    };
    return {cue("perfectShift", "PERFECT", "race.perfect", kCuePerfectIconPath, kGo, true),
            cue("earlyShift", "EARLY", "race.early", kCueEarlyIconPath, kCaution, false),
            cue("lateShift", "LATE", "race.late", kCueLateIconPath, kStop, false)};
}

}  // namespace content
