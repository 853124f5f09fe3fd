// Boss portraits: a bust on a panel in the colour of the boss's chapter.
// Each boss differs in three ways at once, so no two are told apart by
// colour alone: the bust's colour, the head and shoulder shape, and the
// emblem on the chest.

#include <cmath>
#include <string>

#include "content/pictures/pictures.h"
#include "content/pictures/raster.h"
#include "engine/ui/texture2d.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;

// Every value has its own case in HeadShape; one added without a case would be drawn as the bare
// head and neck.
enum class Head { Cap, Mohawk, Helmet, Spikes, Hood, Quiff, LongHair, Bun, Horns };
enum class Shoulders { Broad, Narrow, Pads };
enum class Emblem { Star, Bolt, Diamond, Flame, Cross, Crown, Chevrons, Ring, Skull };

// One row of kBosses. DrawBust darkens the bust colour for its gradients but paints emblemColor
// flat on top, so the two must contrast even where the chest is darkest.
struct BossLook {
    Color bust;
    Color emblemColor;
    Head head;
    Shoulders shoulders;
    Emblem emblem;
};

// Chapter panels: the city's blue, the industrial amber, the harbour teal.
struct PanelColors {
    Color bottom, top, rim;
};
// Indexed by BossChapter, so the order is fixed and there must be an entry for each result from 0
// to 2.
const PanelColors kChapterPanels[] = {
    {Hex(0x101A33), Hex(0x2B4C8C), Hex(0x5B84D6)},
    {Hex(0x1E140A), Hex(0x6B4A1C), Hex(0xD69A3C)},
    {Hex(0x0A1C1F), Hex(0x1D6167), Hex(0x4FC2C9)},
};
// Also what DrawBossPortrait falls back on for a name that fits no chapter.
const PanelColors kEnemiesPanel{Hex(0x151B26), Hex(0x2A3344), Hex(0x9AA3B2)};

// Indexed by the digit in the sprite name less one, so moving a row changes which boss wears it:
// "Boss3" takes row 2, the horns with the crown. No head and no emblem is used twice, and the
// shoulders differ within each chapter's three rows; a changed row should keep both rules.
const BossLook kBosses[9] = {
    {Hex(0xE8453C), Hex(0xF2F4F8), Head::Cap, Shoulders::Broad, Emblem::Star},
    {Hex(0xFF8A1F), Hex(0x0B0F17), Head::Mohawk, Shoulders::Narrow, Emblem::Bolt},
    {Hex(0xFFC83D), Hex(0x0B0F17), Head::Horns, Shoulders::Pads, Emblem::Crown},
    {Hex(0x3BD16F), Hex(0x0B0F17), Head::Helmet, Shoulders::Broad, Emblem::Chevrons},
    {Hex(0x35C8FF), Hex(0x0B0F17), Head::Hood, Shoulders::Narrow, Emblem::Diamond},
    {Hex(0xA070FF), Hex(0xF2F4F8), Head::Spikes, Shoulders::Pads, Emblem::Flame},
    {Hex(0xFF5FA8), Hex(0x0B0F17), Head::LongHair, Shoulders::Narrow, Emblem::Ring},
    {Hex(0xD8DEE8), Hex(0xE8453C), Head::Quiff, Shoulders::Broad, Emblem::Cross},
    {Hex(0xB0122B), Hex(0xFFC83D), Head::Bun, Shoulders::Pads, Emblem::Skull},
};

// Leaves the alpha alone, so a darkened bust stays as opaque as before; k from 0 to 1 darkens.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Takes its measures from the width alone, so the raster must be square. Pixels outside the
// rounded card and its rim keep what they had.
void DrawPanel(Raster& r, const PanelColors& panel) {
    const float s = static_cast<float>(r.width());
    // The card stops 2 pixels short of the picture so that the outer half of the 3 pixel rim still
    // fits: at 128 the card ends at 126 and the rim at 127.5. A smaller inset would cut the rim's
    // outer edge.
    const Shape card = shape::Box({s / 2, s / 2}, {s / 2 - 2, s / 2 - 2}, s * 0.12f);
    r.FillVertical(card, panel.bottom, panel.top);
    // A soft light behind the head lifts the silhouette off the panel.
    r.Fill(shape::Intersect(card, shape::Circle({s / 2, s * 0.62f}, s * 0.36f)),
           Color{panel.rim.r, panel.rim.g, panel.rim.b, 0.22f});
    // Last, because the light reaches up to s * 0.98, about 125.4 at 128, and would otherwise tint
    // the inner part of the rim, which begins at 124.5.
    r.Stroke(card, 3.0f, panel.rim);
}

// Heights grow upwards from the picture's bottom edge. The shapes run below that edge, as Broad
// does from s * -0.14 to s * 0.30, so their lower corners are out of sight; DrawBust cuts them to
// the card.
Shape ShouldersShape(Shoulders kind, float s) {
    const float cx = s / 2;
    switch (kind) {
        case Shoulders::Broad:
            return shape::Box({cx, s * 0.08f}, {s * 0.40f, s * 0.22f}, s * 0.16f);
        case Shoulders::Narrow:
            return shape::Ellipse({cx, s * 0.04f}, {s * 0.32f, s * 0.30f});
        // The polygon adds a peak on either side at s * 0.40, above the box's top at s * 0.30. Its
        // outer corners lie s * 0.47 from the middle, 60.2 pixels at 128, just within the 60.5 of
        // DrawBust's card, so wider pads would be cut off flat.
        case Shoulders::Pads:
            return shape::Union(shape::Box({cx, s * 0.08f}, {s * 0.36f, s * 0.22f}, s * 0.10f),
                                shape::Polygon({{cx - s * 0.47f, s * 0.30f},
                                                {cx - s * 0.24f, s * 0.40f},
                                                {cx - s * 0.22f, s * 0.20f},
                                                {cx + s * 0.22f, s * 0.20f},
                                                {cx + s * 0.24f, s * 0.40f},
                                                {cx + s * 0.47f, s * 0.30f},
                                                {cx + s * 0.40f, s * 0.10f},
                                                {cx - s * 0.40f, s * 0.10f}}));
    }
    // Reached only by a value outside the enum. A circle of no radius paints nothing: the nearest
    // pixel centre is 0.7 pixels away, and coverage ends at 0.5.
    return shape::Circle({cx, 0}, 0);
}

// The head and what it wears, as one shape.
Shape HeadShape(Head kind, float s) {
    // Apart from the hood's foot, headgear is measured in r from the skull's centre, so it keeps
    // its fit when the head is moved or resized. At 128 the centre is at 74.2 and r is 19.2; the
    // tallest piece, the mohawk, rises 1.8 r to 108.8, well below the card's top at 124.5.
    const float cx = s / 2, cy = s * 0.58f, r = s * 0.15f;
    const Shape skull = shape::Ellipse({cx, cy}, {r * 0.92f, r * 1.05f});
    // Spans s * 0.30 to s * 0.46, from the top of the Broad shoulders up into the skull, whose
    // lowest point is near s * 0.42. Moving one of the three alone can open a gap.
    const Shape neck = shape::Box({cx, s * 0.38f}, {r * 0.45f, s * 0.08f}, 2.0f);
    Shape head = shape::Union(skull, neck);
    switch (kind) {
        case Head::Cap:
            return shape::Union(
                head,
                shape::Union(
                    shape::Box({cx, cy + r * 0.55f}, {r * 1.0f, r * 0.45f}, r * 0.4f),
                    shape::Box({cx + r * 0.9f, cy + r * 0.25f}, {r * 0.7f, r * 0.12f}, 2.0f)));
        case Head::Mohawk:
            return shape::Union(head, shape::Polygon({{cx - r * 0.25f, cy + r * 0.6f},
                                                      {cx - r * 0.1f, cy + r * 1.8f},
                                                      {cx + r * 0.1f, cy + r * 1.6f},
                                                      {cx + r * 0.3f, cy + r * 1.75f},
                                                      {cx + r * 0.25f, cy + r * 0.6f}}));
        // The shell covers the whole skull, so it is joined to the neck only; the hood does the
        // same.
        case Head::Helmet:
            return shape::Union(neck,
                                shape::Box({cx, cy + r * 0.1f}, {r * 1.15f, r * 1.2f}, r * 0.9f));
        case Head::Spikes: {
            Shape spikes = head;
            // Five spikes fan out from the middle. Bases are 0.56 r wide but 0.42 r apart, so
            // neighbours overlap and leave no gap. For i = 2 the base is centred 0.84 r to the
            // right, the tip leans out to 1.14 r, and its height drops from the middle spike's
            // 1.75 r to 1.45 r.
            for (int i = -2; i <= 2; ++i) {
                const float x = cx + i * r * 0.42f;
                spikes = shape::Union(
                    spikes,
                    shape::Polygon({{x - r * 0.28f, cy + r * 0.55f},
                                    {x + i * r * 0.15f, cy + r * (1.75f - 0.15f * std::abs(i))},
                                    {x + r * 0.28f, cy + r * 0.55f}}));
            }
            return spikes;
        }
        case Head::Hood:
            return shape::Union(neck, shape::Polygon({{cx - r * 1.5f, s * 0.30f},
                                                      {cx - r * 1.25f, cy + r * 0.9f},
                                                      {cx, cy + r * 1.55f},
                                                      {cx + r * 1.25f, cy + r * 0.9f},
                                                      {cx + r * 1.5f, s * 0.30f}}));
        case Head::Quiff:
            return shape::Union(
                head, shape::Ellipse({cx + r * 0.35f, cy + r * 0.95f}, {r * 0.95f, r * 0.45f}));
        // The hair's top is level with the skull's at 1.05 r and it falls to 1.65 r below the
        // centre, so what changes the outline is the width and the length beside the neck.
        case Head::LongHair:
            return shape::Union(head,
                                shape::Box({cx, cy - r * 0.3f}, {r * 1.15f, r * 1.35f}, r * 0.9f));
        case Head::Bun:
            return shape::Union(head, shape::Circle({cx, cy + r * 1.3f}, r * 0.45f));
        case Head::Horns:
            return shape::Union(head,
                                shape::Union(shape::Polygon({{cx - r * 0.8f, cy + r * 0.6f},
                                                             {cx - r * 1.35f, cy + r * 1.7f},
                                                             {cx - r * 0.35f, cy + r * 0.9f}}),
                                             shape::Polygon({{cx + r * 0.8f, cy + r * 0.6f},
                                                             {cx + r * 1.35f, cy + r * 1.7f},
                                                             {cx + r * 0.35f, cy + r * 0.9f}})));
    }
    return head;
}

// Corners alternate between the two radii, starting straight up: 5 points give 10 corners 36
// degrees apart. It needs at least 2 points to enclose an area, and with 0 Polygon would get no
// corner to measure its bounds from.
Shape Star(Vector2 c, float outer, float inner, int points) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = engine::kPi / 2 + i * engine::kPi / points;
        const float rad = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a)});
    }
    return shape::Polygon(std::move(v));
}

// Here e is the emblem's half size, 10.9 pixels at 128, and c its centre on the chest, below the
// shoulders' top.
Shape EmblemShape(Emblem kind, float s) {
    const Vector2 c{s / 2, s * 0.17f};
    const float e = s * 0.085f;
    switch (kind) {
        case Emblem::Star:
            return Star(c, e, e * 0.42f, 5);
        case Emblem::Bolt:
            return shape::Polygon({{c.x + e * 0.3f, c.y + e},
                                   {c.x - e * 0.55f, c.y - e * 0.05f},
                                   {c.x - e * 0.05f, c.y - e * 0.05f},
                                   {c.x - e * 0.3f, c.y - e},
                                   {c.x + e * 0.55f, c.y + e * 0.1f},
                                   {c.x + e * 0.05f, c.y + e * 0.1f}});
        case Emblem::Diamond:
            return shape::Polygon(
                {{c.x, c.y + e}, {c.x + e * 0.7f, c.y}, {c.x, c.y - e}, {c.x - e * 0.7f, c.y}});
        // The triangle's base corners sit on the circle: 0.15 e above its centre the circle is
        // 0.58 e wide to either side, so the sides join without a step.
        case Emblem::Flame:
            return shape::Union(shape::Circle({c.x, c.y - e * 0.3f}, e * 0.6f),
                                shape::Polygon({{c.x - e * 0.58f, c.y - e * 0.15f},
                                                {c.x + e * 0.2f, c.y + e * 1.1f},
                                                {c.x + e * 0.58f, c.y - e * 0.15f}}));
        case Emblem::Cross:
            return shape::Union(shape::Box(c, {e * 0.28f, e}, 1.5f),
                                shape::Box(c, {e, e * 0.28f}, 1.5f));
        case Emblem::Crown:
            return shape::Polygon({{c.x - e, c.y - e * 0.6f},
                                   {c.x - e, c.y + e * 0.7f},
                                   {c.x - e * 0.5f, c.y + e * 0.1f},
                                   {c.x, c.y + e * 0.9f},
                                   {c.x + e * 0.5f, c.y + e * 0.1f},
                                   {c.x + e, c.y + e * 0.7f},
                                   {c.x + e, c.y - e * 0.6f}});
        // The second chevron is the first moved down by 0.65 e. The bands are 0.45 e thick, which
        // leaves 0.2 e, about 2 pixels at 128, between them; much less would blur them into one.
        case Emblem::Chevrons:
            return shape::Union(shape::Polygon({{c.x - e, c.y - e * 0.1f},
                                                {c.x, c.y + e * 0.75f},
                                                {c.x + e, c.y - e * 0.1f},
                                                {c.x + e, c.y - e * 0.55f},
                                                {c.x, c.y + e * 0.3f},
                                                {c.x - e, c.y - e * 0.55f}}),
                                shape::Polygon({{c.x - e, c.y - e * 0.75f},
                                                {c.x, c.y + e * 0.1f},
                                                {c.x + e, c.y - e * 0.75f},
                                                {c.x + e, c.y - e * 1.2f},
                                                {c.x, c.y - e * 0.35f},
                                                {c.x - e, c.y - e * 1.2f}}));
        case Emblem::Ring:
            return shape::Subtract(shape::Circle(c, e), shape::Circle(c, e * 0.55f));
        // The eyes are cut out, not painted, since an emblem is filled in one colour; the bust
        // shows through them.
        case Emblem::Skull:
            return shape::Subtract(
                shape::Union(shape::Circle({c.x, c.y + e * 0.15f}, e * 0.8f),
                             shape::Box({c.x, c.y - e * 0.6f}, {e * 0.45f, e * 0.3f}, 2.0f)),
                shape::Union(shape::Circle({c.x - e * 0.32f, c.y + e * 0.15f}, e * 0.22f),
                             shape::Circle({c.x + e * 0.32f, c.y + e * 0.15f}, e * 0.22f)));
    }
    return shape::Circle(c, e);
}

// Needs the panel already on the raster. Both outlines go down before either fill, so the fills
// cover them where head and shoulders overlap and no dark line crosses the neck.
void DrawBust(Raster& r, const BossLook& look) {
    const float s = static_cast<float>(r.width());
    // The inner edge of DrawPanel's rim: 2 pixels of inset there plus half of the 3 pixel stroke.
    // The two must change together.
    const Shape card = shape::Box({s / 2, s / 2}, {s / 2 - 3.5f, s / 2 - 3.5f}, s * 0.11f);
    const Shape body = shape::Intersect(card, ShouldersShape(look.shoulders, s));
    const Shape head = shape::Intersect(card, HeadShape(look.head, s));
    // A dark outline first, so every bust reads on every panel; it stays
    // inside the rim, which keeps the portrait's whole edge light on the
    // dark panels it is shown on.
    r.Fill(shape::Intersect(card, shape::Grow(body, 2.0f)), Hex(0x0B0F17, 0.9f));
    r.Fill(shape::Intersect(card, shape::Grow(head, 2.0f)), Hex(0x0B0F17, 0.9f));
    // The gradient spans the picture's height, so neither part reaches its top colour. The Broad
    // shoulders' top at s * 0.30 gets about 0.69 of the bust colour, the head's centre at s * 0.58
    // about 0.87, and that difference sets the head off from the shoulders.
    r.FillVertical(body, Shade(look.bust, 0.55f), look.bust);
    r.FillVertical(head, Shade(look.bust, 0.7f), Shade(look.bust, 1.0f));
    // Not clipped to the body, so an emblem must fit the chest: they lie between s * 0.068, the
    // chevrons' foot, and s * 0.264, the flame's tip.
    r.Fill(EmblemShape(look.emblem, s), look.emblemColor);
}

}  // namespace

// The length test comes first and makes reading the fifth character valid. "Boss7" gives 6 / 3 =
// 2; "Boss0", "Boss10" and "boss1" give -1.
int BossChapter(std::string_view spriteName) {
    if (spriteName.size() != 5 || spriteName.substr(0, 4) != "Boss") return -1;
    const char digit = spriteName[4];
    if (digit < '1' || digit > '9') return -1;
    return (digit - '1') / 3;
}

// A name that isn't a boss's still gets a texture under that name, a grey panel with no bust,
// rather than null.
std::shared_ptr<engine::Texture2D> DrawBossPortrait(std::string_view spriteName) {
    Raster r(kPortraitSize, kPortraitSize);
    const int chapter = BossChapter(spriteName);
    if (chapter < 0) {
        DrawPanel(r, kEnemiesPanel);
        return r.ToTexture(std::string(spriteName));
    }
    DrawPanel(r, kChapterPanels[chapter]);
    // A chapter of 0 or more means the name has a fifth character from '1' to '9', so the index
    // stays within 0 to 8.
    DrawBust(r, kBosses[spriteName[4] - '1']);
    return r.ToTexture(std::string(spriteName));
}

std::shared_ptr<engine::Texture2D> DrawEnemiesPortrait() {
    Raster r(kPortraitSize, kPortraitSize);
    DrawPanel(r, kEnemiesPanel);
    const float s = static_cast<float>(r.width());
    const Shape card = shape::Box({s / 2, s / 2}, {s / 2 - 3.5f, s / 2 - 3.5f}, s * 0.11f);
    // A grid of helmets: the ranked field, faceless.
    for (int row = 1; row >= 0; --row) {
        // Row 1 is the back row, drawn first at 0.8 of the size and in a darker grey, so that the
        // front helmets, whose tops reach s * 0.34, overlap its shoulders. The front row stands
        // wider, 0.34 against 0.30 of the side between helmets.
        for (int i = -1; i <= 1; ++i) {
            const float x = s / 2 + i * s * (row == 1 ? 0.3f : 0.34f) + (row == 1 ? 0 : 0);
            const float y = s * (row == 1 ? 0.50f : 0.22f);
            const float k = row == 1 ? 0.8f : 1.0f;
            // The clip matters for the outer front figures: their shoulders reach 62.7 pixels from
            // the middle at 128, past the card's 60.5.
            const Shape helmet = shape::Intersect(
                card,
                shape::Union(shape::Box({x, y}, {s * 0.11f * k, s * 0.12f * k}, s * 0.09f * k),
                             shape::Box({x, y - s * 0.2f * k}, {s * 0.15f * k, s * 0.09f * k},
                                        s * 0.06f * k)));
            r.Fill(shape::Intersect(card, shape::Grow(helmet, 2.0f)), Hex(0x0B0F17, 0.9f));
            r.FillVertical(helmet, Hex(0x5A6478), Hex(row == 1 ? 0x7D8799 : 0x9AA3B2));
            // The dark slot sits right of the helmet's middle, which turns the heads to one side.
            // It ends at s * 0.94 at most, within the card, so it needs no clip.
            r.Fill(shape::Box({x + s * 0.03f * k, y + s * 0.01f * k},
                              {s * 0.07f * k, s * 0.025f * k}, 2.0f),
                   Hex(0x0B0F17, 0.85f));
        }
    }
    return r.ToTexture("Enemies");
}

}  // namespace content
