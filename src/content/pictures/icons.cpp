// Icons: one two-colour glyph per part type, the tier badges, the sound
// switch, the default avatar and the cue marks. Light glyphs on a clear
// ground, so an image's colour can tint them as a button needs.

#include <cmath>
#include <string>

#include "content/pictures/pictures.h"
#include "content/pictures/raster.h"
#include "engine/core/resources.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture2d.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;

// Shared by the glyphs below, so a change here recolours the whole set.
const Color kMain = Hex(0xF2F4F8);
const Color kAccent = Hex(0xFF8A1F);
const Color kNitro = Hex(0x35C8FF);
// The glyph functions measure in S and not by the raster they are given, so that raster must be
// kIconSize a side. Heights grow upwards.
constexpr float S = static_cast<float>(kIconSize);

// A disc whose edge swings between radius and radius + toothDepth, with a tooth pointing right at
// angle 0. A whole number of teeth keeps the wave unbroken where atan2 jumps from pi to -pi.
Shape Gear(Vector2 c, float radius, int teeth, float toothDepth) {
    const float reach = radius + toothDepth;
    // The last argument, a slope of 0, says the steepness is unknown, because the distance also
    // changes along the circle. FillVertical then tests each pixel in the bounds instead of
    // leaping over runs; a made-up slope could make it skip teeth.
    return Shape(
        [=](Vector2 p) {
            const Vector2 q = p - c;
            const float a = std::atan2(q.y, q.x);
            const float wave = std::cos(a * teeth);
            // Flat-topped teeth: the wave clipped to a square-ish pulse.
            const float pulse = std::clamp(wave * 3.0f, -1.0f, 1.0f) * 0.5f + 0.5f;
            // With Gearbox's numbers the edge lies at S * 0.33 between teeth and at S * 0.42 on
            // them, which is also the reach given as bounds.
            return std::sqrt(q.x * q.x + q.y * q.y) - (radius + toothDepth * pulse);
        },
        Bounds::Around(c, {reach, reach}), 0.0f);
}

// The tyre ends at S * 0.30 and the rim starts at S * 0.26, so a clear ring parts the two colours.
void Wheels(Raster& r) {
    const Vector2 c{S / 2, S / 2};
    r.Fill(shape::Subtract(shape::Circle(c, S * 0.44f), shape::Circle(c, S * 0.30f)), kMain);
    Shape rim = shape::Subtract(shape::Circle(c, S * 0.26f), shape::Circle(c, S * 0.21f));
    // Five spokes 72 degrees apart, the first straight up, end within the rim's band. They are
    // gathered into one shape and filled once, so soft edges aren't blended twice where they meet.
    for (int i = 0; i < 5; ++i) {
        const float a = engine::kPi / 2 + i * 2 * engine::kPi / 5;
        rim = shape::Union(
            rim, shape::Segment(c, {c.x + S * 0.23f * std::cos(a), c.y + S * 0.23f * std::sin(a)},
                                S * 0.035f));
    }
    r.Fill(shape::Union(rim, shape::Circle(c, S * 0.07f)), kAccent);
}

// The neck starts S * 0.01 below the bottle's top, and the cap as little below the neck's, so the
// pieces join without a gap. The band comes last to lie over the bottle; it spans S * 0.33 to S *
// 0.47, where the bottle's sides are straight, so its square ends are flush with them.
void Nitro(Raster& r) {
    r.Fill(shape::Box({S * 0.5f, S * 0.40f}, {S * 0.17f, S * 0.32f}, S * 0.12f), kMain);
    r.Fill(shape::Box({S * 0.5f, S * 0.78f}, {S * 0.07f, S * 0.07f}, 2.0f), kMain);
    r.Fill(shape::Box({S * 0.5f, S * 0.88f}, {S * 0.14f, S * 0.035f}, 3.0f), kNitro);
    // A band round the bottle with the blue of the gauge.
    r.Fill(shape::Box({S * 0.5f, S * 0.40f}, {S * 0.17f, S * 0.07f}, 0.0f), kNitro);
}

// The pipes mirror each other about the middle. The accent disc is S * 0.03 smaller than the hole
// round it, which leaves a clear ring of nearly 4 pixels.
void Exhaust(Raster& r) {
    for (float x : {0.33f, 0.67f}) {
        const Vector2 c{S * x, S * 0.45f};
        r.Fill(shape::Subtract(shape::Circle(c, S * 0.16f), shape::Circle(c, S * 0.10f)), kMain);
        r.Fill(shape::Circle(c, S * 0.07f), kAccent);
    }
    r.Fill(shape::Box({S * 0.5f, S * 0.2f}, {S * 0.36f, S * 0.04f}, S * 0.03f), kMain);
}

void Engine(Raster& r) {
    r.Fill(shape::Box({S * 0.5f, S * 0.40f}, {S * 0.36f, S * 0.22f}, S * 0.05f), kMain);
    // Cylinders stand at 0.26, 0.42, 0.58 and 0.74 of the side with gaps of S * 0.04, and dip S *
    // 0.01 into the block so that no seam shows.
    for (int i = 0; i < 4; ++i) {
        r.Fill(shape::Box({S * (0.26f + i * 0.16f), S * 0.70f}, {S * 0.06f, S * 0.09f}, 3.0f),
               kMain);
    }
    r.Fill(shape::Box({S * 0.5f, S * 0.40f}, {S * 0.24f, S * 0.06f}, S * 0.03f), kAccent);
    r.Fill(shape::Box({S * 0.1f, S * 0.40f}, {S * 0.05f, S * 0.10f}, 2.0f), kAccent);
}

void Gearbox(Raster& r) {
    const Vector2 c{S / 2, S / 2};
    // Subtract passes on the gear's unknown slope, so the hub hole doesn't bring the leaps back.
    r.Fill(shape::Subtract(Gear(c, S * 0.33f, 10, S * 0.09f), shape::Circle(c, S * 0.2f)), kMain);
    r.Fill(shape::Circle(c, S * 0.12f), kAccent);
}

void Turbo(Raster& r) {
    const Vector2 c{S * 0.46f, S * 0.46f};
    // The snail housing and its outlet.
    r.Fill(shape::Union(shape::Circle(c, S * 0.34f),
                        shape::Box({S * 0.72f, S * 0.74f}, {S * 0.16f, S * 0.09f}, 3.0f)),
           kMain);
    r.Fill(shape::Circle(c, S * 0.24f), Hex(0x0B0F17, 0.0f));
    // Blades run from the hub's edge to S * 0.2, with the outer end turned on by 0.5 radians,
    // about 29 degrees, for a swept look. Their rounded ends reach S * 0.23, still inside the dark
    // disc of S * 0.25 that the two fills below make.
    Shape blades = shape::Circle(c, S * 0.05f);
    for (int i = 0; i < 6; ++i) {
        const float a = i * engine::kPi / 3;
        blades = shape::Union(
            blades, shape::Segment(
                        {c.x + S * 0.05f * std::cos(a), c.y + S * 0.05f * std::sin(a)},
                        {c.x + S * 0.2f * std::cos(a + 0.5f), c.y + S * 0.2f * std::sin(a + 0.5f)},
                        S * 0.03f));
    }
    r.Fill(shape::Subtract(shape::Circle(c, S * 0.25f), shape::Circle(c, S * 0.22f)),
           Hex(0x0B0F17));
    r.Fill(shape::Circle(c, S * 0.22f), Hex(0x0B0F17));
    // After the dark fills, which would cover the blades otherwise.
    r.Fill(blades, kAccent);
}

void Body(Raster& r) {
    r.Fill(shape::Polygon({{S * 0.06f, S * 0.30f},
                           {S * 0.06f, S * 0.46f},
                           {S * 0.30f, S * 0.52f},
                           {S * 0.42f, S * 0.70f},
                           {S * 0.70f, S * 0.70f},
                           {S * 0.82f, S * 0.52f},
                           {S * 0.94f, S * 0.48f},
                           {S * 0.94f, S * 0.30f}}),
           kMain);
    // The window lies inside the cabin, S * 0.53 to S * 0.65 against a roof at S * 0.70, so the
    // body's colour frames it.
    r.Fill(shape::Polygon({{S * 0.36f, S * 0.53f},
                           {S * 0.45f, S * 0.65f},
                           {S * 0.67f, S * 0.65f},
                           {S * 0.75f, S * 0.53f}}),
           kAccent);
    // Wheels are centred on the body's lower edge at S * 0.30 and drawn after it, so they hide its
    // edge there and hang S * 0.12 below.
    for (float x : {0.26f, 0.76f}) {
        // A light tyre wall round the dark tread, so the wheel keeps its edge
        // on a dark tile.
        r.Fill(shape::Circle({S * x, S * 0.30f}, S * 0.12f), kMain);
        r.Fill(shape::Circle({S * x, S * 0.30f}, S * 0.095f), Hex(0x0B0F17));
        r.Fill(shape::Circle({S * x, S * 0.30f}, S * 0.06f), kMain);
    }
}

}  // namespace

// Names match exactly, case included; another name gives a clear picture rather than null. A new
// part type needs a branch here and an entry in RegisterPictures.
std::shared_ptr<engine::Texture2D> DrawPartIcon(std::string_view partType) {
    Raster r(kIconSize, kIconSize);
    if (partType == "Wheels")
        Wheels(r);
    else if (partType == "Nitro")
        Nitro(r);
    else if (partType == "Exhaust")
        Exhaust(r);
    else if (partType == "Engine")
        Engine(r);
    else if (partType == "Gearbox")
        Gearbox(r);
    else if (partType == "Turbo")
        Turbo(r);
    else if (partType == "Body")
        Body(r);
    return r.ToTexture(std::string(partType));
}

// The tier is held to 1..3 for the metal and the bars, but the texture's name keeps the number as
// given: 5 draws a gold III named "Tier5".
std::shared_ptr<engine::Texture2D> DrawTierBadge(int tier) {
    Raster r(kIconSize, kIconSize);
    // Bronze, silver, gold: and the numeral says it without the colour.
    const Color metals[] = {Hex(0xC8803A), Hex(0xB8C4D4), Hex(0xFFC83D)};
    const Color metal = metals[std::clamp(tier, 1, 3) - 1];
    const Shape shield = shape::Polygon({{S * 0.5f, S * 0.04f},
                                         {S * 0.12f, S * 0.30f},
                                         {S * 0.12f, S * 0.86f},
                                         {S * 0.5f, S * 0.96f},
                                         {S * 0.88f, S * 0.86f},
                                         {S * 0.88f, S * 0.30f}});
    r.FillVertical(shield, Color{metal.r * 0.55f, metal.g * 0.55f, metal.b * 0.55f, 1}, metal);
    // This dark line covers 3.5 to 6.5 pixels in from the shield's edge, and the bright one after
    // it 0 to 3, so they don't overlap.
    r.Stroke(shape::Grow(shield, -5.0f), 3.0f, Hex(0x0B0F17, 0.6f));
    // The metal's own colour round the edge, so the darker foot of the
    // shield never melts into a dark tile.
    r.Stroke(shape::Grow(shield, -1.5f), 3.0f, Color::Lerp(metal, Color::White(), 0.3f));
    const int bars = std::clamp(tier, 1, 3);
    const float gap = S * 0.13f;
    // Centres the bars: three stand at 0.37, 0.50 and 0.63 of the side, a single one at 0.50.
    const float left = S * 0.5f - gap * (bars - 1) * 0.5f;
    const Color ink = Hex(0x0B0F17);
    for (int i = 0; i < bars; ++i) {
        r.Fill(shape::Box({left + i * gap, S * 0.55f}, {S * 0.035f, S * 0.2f}, 1.0f), ink);
    }
    // Serifs joining the bars, as a Roman numeral has.
    const float half = gap * (bars - 1) * 0.5f + S * 0.065f;
    // The serifs lie on the bars' ends, S * 0.55 plus and minus S * 0.2, and stick out S * 0.03
    // past the outer bars: for three bars half is S * 0.195, for one S * 0.065.
    r.Fill(shape::Box({S * 0.5f, S * 0.75f}, {half, S * 0.03f}, 1.0f), ink);
    r.Fill(shape::Box({S * 0.5f, S * 0.35f}, {half, S * 0.03f}, 1.0f), ink);
    return r.ToTexture("Tier" + std::to_string(tier));
}

// The waves and the cross take the same place right of the speaker, so the states differ in shape
// as well as in colour.
std::shared_ptr<engine::Texture2D> DrawSoundIcon(bool on) {
    Raster r(kIconSize, kIconSize);
    const Shape speaker =
        shape::Union(shape::Box({S * 0.24f, S * 0.5f}, {S * 0.09f, S * 0.12f}, 3.0f),
                     shape::Polygon({{S * 0.26f, S * 0.38f},
                                     {S * 0.50f, S * 0.18f},
                                     {S * 0.50f, S * 0.82f},
                                     {S * 0.26f, S * 0.62f}}));
    r.Fill(speaker, kMain);
    if (on) {
        r.Fill(shape::Arc({S * 0.5f, S * 0.5f}, S * 0.16f, S * 0.06f, -45.0f, 45.0f), kAccent);
        r.Fill(shape::Arc({S * 0.5f, S * 0.5f}, S * 0.30f, S * 0.06f, -45.0f, 45.0f), kAccent);
    } else {
        const Color stop = Hex(0xFF3B3B);
        r.Fill(shape::Segment({S * 0.62f, S * 0.36f}, {S * 0.88f, S * 0.64f}, S * 0.04f), stop);
        r.Fill(shape::Segment({S * 0.62f, S * 0.64f}, {S * 0.88f, S * 0.36f}, S * 0.04f), stop);
    }
    return r.ToTexture(on ? "SoundOn" : "SoundOff");
}

std::shared_ptr<engine::Texture2D> DrawDefaultAvatar() {
    Raster r(kIconSize, kIconSize);
    const Vector2 c{S / 2, S / 2};
    const Shape disc = shape::Circle(c, S * 0.48f);
    r.FillVertical(disc, Hex(0x151B26), Hex(0x2A3344));
    // Only the shoulders need the clip to the disc. Their top at S * 0.38 stays S * 0.03 below the
    // head, and that gap is what separates two fills of the same grey.
    r.Fill(shape::Intersect(disc, shape::Ellipse({S / 2, S * 0.08f}, {S * 0.34f, S * 0.30f})),
           Hex(0x9AA3B2));
    r.Fill(shape::Circle({S / 2, S * 0.58f}, S * 0.17f), Hex(0x9AA3B2));
    r.Stroke(disc, 3.0f, Hex(0x9AA3B2, 0.6f));
    return r.ToTexture("DefaultAvatar");
}

// Any grade other than 0 and 1 draws the right arrowhead. The tick's strokes share their low
// corner, where the round ends join.
std::shared_ptr<engine::Texture2D> DrawCueIcon(int grade) {
    Raster r(kIconSize, kIconSize);
    const Vector2 c{S / 2, S / 2};
    if (grade == 0) {
        r.Fill(shape::Subtract(shape::Circle(c, S * 0.46f), shape::Circle(c, S * 0.37f)), kMain);
        r.Fill(shape::Union(
                   shape::Segment({S * 0.29f, S * 0.52f}, {S * 0.44f, S * 0.36f}, S * 0.055f),
                   shape::Segment({S * 0.44f, S * 0.36f}, {S * 0.72f, S * 0.66f}, S * 0.055f)),
               kMain);
    } else {
        // Early points back (shifted too soon), late points on.
        const float dir = grade == 1 ? -1.0f : 1.0f;
        // For dir = -1 the tip is at S * 0.20 and the base at S * 0.72; for 1 they are at 0.80 and
        // 0.28. The negative Grow draws the edges in by about 2.6 pixels.
        r.Fill(shape::Grow(shape::Polygon({{S * (0.5f + 0.30f * dir), S * 0.5f},
                                           {S * (0.5f - 0.22f * dir), S * 0.86f},
                                           {S * (0.5f - 0.22f * dir), S * 0.14f}}),
                           -S * 0.02f),
               kMain);
    }
    return r.ToTexture("Cue" + std::to_string(grade));
}

// Call this before anything loads one of these paths. It only stores loaders; a picture is drawn
// when its loader runs.
void RegisterPictures() {
    // Wraps a function that returns a texture into a loader that returns a sprite. The function is
    // copied into the loader, which outlives this call.
    auto sprite = [](std::string path, auto draw) {
        engine::Resources::Register(std::move(path), [draw]() -> std::shared_ptr<engine::Asset> {
            return engine::Sprite::Create(draw());
        });
    };
    for (int i = 1; i <= 9; ++i) {
        const std::string name = "Boss" + std::to_string(i);
        // The name is captured by value because the loop's string is gone when the loader runs. It
        // serves as both the end of the path and the argument, so "Bosses/Boss4" draws "Boss4".
        sprite(kBossPortraitFolder + name, [name] { return DrawBossPortrait(name); });
    }
    sprite(kEnemiesPortraitPath, [] { return DrawEnemiesPortrait(); });
    for (const char* part : {"Wheels", "Nitro", "Exhaust", "Engine", "Gearbox", "Turbo", "Body"}) {
        const std::string name = part;
        sprite(kPartIconFolder + name, [name] { return DrawPartIcon(name); });
    }
    for (int tier = 1; tier <= 3; ++tier) {
        sprite(kTierBadgeFolder + std::to_string(tier), [tier] { return DrawTierBadge(tier); });
    }
    sprite(kSoundOnIconPath, [] { return DrawSoundIcon(true); });
    sprite(kSoundOffIconPath, [] { return DrawSoundIcon(false); });
    // One picture behind both paths, so the user panel's sprite and the
    // texture it is made from are the same pixels.
    engine::Resources::Register(kDefaultAvatarTexturePath, []() -> std::shared_ptr<engine::Asset> {
        return DrawDefaultAvatar();
    });
    // Loads the texture through its path instead of drawing it again. The lookup happens when this
    // loader runs, so the order of the two registrations doesn't matter, but both must be there.
    engine::Resources::Register(kDefaultAvatarPath, []() -> std::shared_ptr<engine::Asset> {
        return engine::Sprite::Create(
            engine::Resources::Load<engine::Texture2D>(kDefaultAvatarTexturePath));
    });
    sprite(kCuePerfectIconPath, [] { return DrawCueIcon(0); });
    sprite(kCueEarlyIconPath, [] { return DrawCueIcon(1); });
    sprite(kCueLateIconPath, [] { return DrawCueIcon(2); });
}

}  // namespace content
