/*
 * Builds a car's body mesh and its lamp meshes from a silhouette by sampling outlines along z,
 * where the nose lies at +half and the tail at -half. Stations picks the places, SectionAt shapes
 * the right half, and AddShell joins neighbours and mirrors them. Panels, mirrors, scoop and
 * spoiler are placed by asking the same Lines for heights and widths, so they follow the shell.
 * The lamps build their own Lines and need the same silhouette, style and wheel radius to fit. The
 * accumulator's shine is running state: set it before the faces that use it.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/cars/car_parts.h"
#include "content/cars/mesh_accumulator.h"
#include "engine/render/mesh.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;
using Spoiler = CarSilhouette::Spoiler;

const Color kGlass{0.05f, 0.07f, 0.1f, 1.0f};
const Color kTrim{0.05f, 0.05f, 0.06f, 1.0f};
const Color kUnder{0.03f, 0.03f, 0.035f, 1.0f};
const Color kChrome{0.62f, 0.63f, 0.66f, 1.0f};

// Points of a cross-section on the right half, from the sill round to the
// middle of the roof (or hood, or deck); the left half mirrors them.
constexpr int kSectionPoints = 9;
// The roof bows up by this much over its middle.
constexpr float kRoofCrown = 0.03f;
// A hood or deck bows up by this much over its middle.
constexpr float kHoodCrown = 0.05f;
// How far along the car the pillars at the ends of the side windows reach.
constexpr float kPillar = 0.14f;

// Smoothstep: the slope is zero at both ends, so whatever is blended by it starts and stops
// without a crease. 0.25 gives 0.156 and 0.5 gives 0.5; input outside 0..1 is clamped.
float Smooth(float t) {
    t = engine::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The silhouette turned into heights and widths along the body: the side
// line (the top of the lower body, which rises over the arches of a low
// car), the cabin above it, the bottom edge that follows the wheel arches,
// and the plan's rounded corners.
struct Lines {
    // Held by reference, so a Lines must not outlive the silhouette it was built from.
    const CarSilhouette& s;
    float radius;  // the wheels'
    float roofOffset;
    // half has to stay declared ahead of the z members below, because members are initialised in
    // declaration order and those are computed from it.
    float half, axle, arch;
    // Metres from the car's middle; the silhouette gives them as fractions of half. A windscreen
    // base of 0.3 on a 4.3 m car lies at 0.645. The branches below rely on the order windscreen,
    // roof front, roof rear, rear window from nose to tail.
    float zWindscreen, zRoofFront, zRoofRear, zRearWindow;

    Lines(const CarSilhouette& body, float wheelRadius, float roofShift)
        : s(body),
          radius(wheelRadius),
          roofOffset(roofShift),
          half(body.length * 0.5f),
          axle(body.wheelbase * 0.5f),
          arch(wheelRadius + 0.07f),
          zWindscreen(body.windscreenBase * half),
          zRoofFront(body.roofFront * half),
          zRoofRear(body.roofRear * half),
          zRearWindow(body.rearWindowBase * half) {}

    // The arch's height over a wheel at `z`, 0 away from the wheels.
    float ArchAt(float z) const {
        float top = 0.0f;
        for (float centre : {axle, -axle}) {
            const float d = z - centre;
            // The upper half of a circle round the wheel's centre, 7 cm wider than the tyre's
            // radius. Over the middle of a 0.33 m wheel it stands at 0.33 + 0.40 = 0.73.
            if (std::fabs(d) < arch) top = std::max(top, radius + std::sqrt(arch * arch - d * d));
        }
        return top;
    }
    // A fender swells over each wheel where the side line runs lower.
    float FenderAt(float z) const {
        float top = 0.0f;
        const float reach = arch + 0.35f;
        for (float centre : {axle, -axle}) {
            const float d = std::fabs(z - centre) / reach;
            if (d < 1.0f) {
                // A cosine hump that is 2 * radius + 0.14 high over the wheel's centre, 7 cm above
                // the arch, and sinks to the wheel's radius at the end of its reach. For a 0.33 m
                // wheel the peak is 0.80.
                top = std::max(top, radius + (radius + 0.14f) * std::cos(d * engine::kPi * 0.5f));
            }
        }
        return top;
    }
    // The three stretches share their end heights, so the line has no step at the windscreen or
    // the rear window. The 0.01 floors keep a stretch of no length from dividing by zero.
    float SideLine(float z) const {
        float y;
        if (z >= zWindscreen) {
            const float t = (half - z) / std::max(half - zWindscreen, 0.01f);
            // Eases out: steep at the nose, level at the windscreen. Halfway along, 0.75 of the
            // climb is done, so a nose of 0.55 and a hood of 0.8 give 0.7375.
            y = Lerp(s.noseHeight, s.hoodHeight, 1.0f - (1.0f - t) * (1.0f - t));
        } else if (z >= zRearWindow) {
            const float t = (zWindscreen - z) / std::max(zWindscreen - zRearWindow, 0.01f);
            y = Lerp(s.hoodHeight, s.deckHeight, t);
        } else {
            const float t = (zRearWindow - z) / std::max(zRearWindow + half, 0.01f);
            // Squared, so the deck stays nearly level behind the window and drops mostly near the
            // tail.
            y = Lerp(s.deckHeight, s.tailHeight, t * t);
        }
        return std::max(y, FenderAt(z));
    }
    // The crown is taken off here because SectionAt adds it back at the middle of the roof; the
    // highest point then equals roofHeight + roofOffset.
    float RoofTop() const { return s.roofHeight + roofOffset - kRoofCrown; }
    // How far the cabin stands above the side line at `z`.
    float CabinRise(float z) const {
        if (z > zWindscreen || z < zRearWindow) return 0.0f;
        // The height of the roof's front and rear edges. Both panes end here and the roof's own
        // curve passes through it at u = 0 and u = 1, so the three pieces meet.
        const float roof = RoofTop() - 0.03f;
        float y;
        if (z >= zRoofFront) {
            const float t = (zWindscreen - z) / std::max(zWindscreen - zRoofFront, 0.01f);
            y = Lerp(SideLine(zWindscreen), roof, 1.0f - std::pow(1.0f - t, 1.6f));
        } else if (z >= zRoofRear) {
            const float u = (zRoofFront - z) / std::max(zRoofFront - zRoofRear, 0.01f);
            // A shallow parabola along the car: 3 cm below RoofTop at both edges and level with it
            // at u = 0.5.
            y = RoofTop() - 0.03f * (2.0f * u - 1.0f) * (2.0f * u - 1.0f);
        } else {
            const float t = (zRoofRear - z) / std::max(zRoofRear - zRearWindow, 0.01f);
            y = Lerp(roof, SideLine(zRearWindow), std::pow(t, 1.4f));
        }
        // The panes were worked out as absolute heights; taking off the local side line turns them
        // into a rise. Where a fender stands higher than the pane, the rise is 0 instead of
        // negative.
        return std::max(y - SideLine(z), 0.0f);
    }
    float Bottom(float z) const {
        float y = s.clearance + 0.04f;
        const float front = half - z, rear = z + half;
        // The underside sweeps up toward the nose, by 0.12 at the very end and by 0.03 at 0.2 m
        // behind it; the tail does the same with smaller numbers.
        if (front < 0.4f) y += 0.12f * (1.0f - front / 0.4f) * (1.0f - front / 0.4f);
        if (rear < 0.3f) y += 0.08f * (1.0f - rear / 0.3f) * (1.0f - rear / 0.3f);
        y = std::max(y, ArchAt(z));
        // Keeps 6 cm of body side under the side line, so a section cannot turn inside out where
        // an arch reaches high. At a wheel's centre the fender is 7 cm above the arch, which
        // leaves this cap 1 cm short of cutting into it.
        return std::min(y, SideLine(z) - 0.06f);
    }
    float HalfWidth(float z) const {
        const float w = s.width * 0.5f;
        // A low nose comes to more of a point.
        const float noseCut = 0.1f + std::max(0.0f, 0.65f - s.noseHeight) * 0.45f;
        const float front = half - z, rear = z + half;
        float hw = w;
        // Takes a quarter ellipse off the corner: nothing at `reach` from the end, the whole cut
        // at the end itself. Halfway only about 0.13 of the cut is gone, so most of the narrowing
        // comes in the last centimetres. A 0.36 nose has a cut of 0.1 + 0.29 * 0.45 = 0.23.
        auto round = [&hw](float d, float reach, float cut) {
            if (d >= reach) return;
            const float t = 1.0f - d / reach;
            hw -= cut * (1.0f - std::sqrt(std::max(1.0f - t * t, 0.0f)));
        };
        round(front, 0.6f, noseCut);
        round(rear, 0.4f, 0.09f);
        return hw;
    }
};

// One slice through the body. The rise is kept beside the points because FaceFinish uses it to
// tell cabin from hood and deck.
struct Section {
    std::array<Vector3, kSectionPoints> p;  // right half
    float rise = 0.0f;
};

// Points 0 to 4 climb the lower body from the sill to the side line; 5 to 8 run inward over the
// top. The point count is the same for hood, cabin and deck, so neighbouring sections can be
// joined index by index.
Section SectionAt(const Lines& l, const CarSilhouette& s, float z) {
    const float yb = l.Bottom(z), yt = l.SideLine(z), r = l.CabinRise(z), hw = l.HalfWidth(z);
    // Half widths of the cabin at its foot and of the roof, which is 11 cm narrower on each side
    // and so leans the side windows inward.
    const float cw = hw - s.cabinInset, rw = cw - 0.11f;
    // 0 gives the hood or deck shape and 1 the cabin shape, blended over the first 8 cm of rise.
    // Without the blend points 5 to 7 would jump sideways where the windscreen starts. A rise of 4
    // cm is halfway.
    const float c = Smooth(r / 0.08f);
    Section sec;
    sec.rise = r;
    const float top = yt + r;
    sec.p = {Vector3{hw * 0.95f, yb, z},
             Vector3{hw * 0.995f, yb + 0.3f * (yt - yb), z},
             Vector3{hw, yb + 0.72f * (yt - yb), z},
             Vector3{hw * 0.975f, yt - 0.035f, z},
             Vector3{hw * 0.9f, yt, z},
             Vector3{Lerp(hw * 0.7f, cw, c), yt + Lerp(kHoodCrown * 0.5f, 0.01f, c), z},
             Vector3{Lerp(hw * 0.42f, rw, c), top + Lerp(kHoodCrown * 0.8f, 0.0f, c), z},
             Vector3{Lerp(hw * 0.2f, rw * 0.4f, c),
                     top + Lerp(kHoodCrown * 0.95f, kRoofCrown * 0.85f, c), z},
             Vector3{0.0f, top + Lerp(kHoodCrown, kRoofCrown, c), z}};
    return sec;
}

// Returns the z of each section, nose first, which AddShell and FaceFinish rely on. Even spacing
// alone would miss the rounded ends, the arches and the glass edges, so those get stations of
// their own.
std::vector<float> Stations(const Lines& l) {
    std::vector<float> z;
    const float half = l.half;
    constexpr int kEven = 8;
    for (int i = 0; i <= kEven; ++i) z.push_back(half - l.s.length * static_cast<float>(i) / kEven);
    for (float d : {0.03f, 0.12f, 0.3f}) {
        z.push_back(half - d);
        z.push_back(-half + d);
    }
    for (float centre : {l.axle, -l.axle}) {
        for (int k = -2; k <= 2; ++k) z.push_back(centre + l.arch * static_cast<float>(k) / 2.0f);
    }
    // Where the glass begins and ends, the middle of each curved pane and the
    // roof's crown.
    for (float key :
         {l.zWindscreen, l.zRoofFront, l.zRoofRear, l.zRearWindow, l.zWindscreen - kPillar,
          l.zRearWindow + kPillar, (l.zWindscreen + l.zRoofFront) * 0.5f,
          (l.zRoofRear + l.zRearWindow) * 0.5f, (l.zRoofFront + l.zRoofRear) * 0.5f}) {
        z.push_back(key);
    }
    std::sort(z.begin(), z.end(), std::greater<float>());
    std::vector<float> kept;
    for (float v : z) {
        if (v > half || v < -half) continue;
        // Drops a station less than 2 cm behind the last one kept, since slivers that thin shade
        // badly. A glass or roof edge can be the one dropped, so its boundary then moves to a
        // neighbouring station.
        if (!kept.empty() && kept.back() - v < 0.02f) continue;
        kept.push_back(v);
    }
    // Both ends are pinned because the thinning can drop the tail's own station: with one kept at
    // -half + 0.01, that one is moved to -half, and the body keeps its full length.
    kept.front() = half;
    kept.back() = -half;
    return kept;
}

Vector3 Mirror(Vector3 v) { return {-v.x, v.y, v.z}; }

// What colour the face between points k and k + 1 of the sections at `za`
// and `zb` takes, and how much it shines.
struct Finish {
    Color color;
    float shine;
};

// `a` must be the section nearer the nose. The index k picks the strip: 0 is the lowest, 5 the
// side of the cabin, 6 and 7 the top, with 7 next to the centre line.
Finish FaceFinish(const Lines& l, const CarStyle& style, Color paint, const Section& a,
                  const Section& b, int k) {
    const float zHi = a.p[0].z, zLo = b.p[0].z;
    // Both sections need more than 6 cm of rise. The face that starts at the foot of the
    // windscreen, where the rise is 0, therefore stays painted instead of turning to glass.
    const bool cabin = a.rise > 0.06f && b.rise > 0.06f;
    const Finish painted{paint, kPaintShine};
    const Finish glass{kGlass, kGlassShine};
    const Finish trim{kTrim, kTrimShine};
    if (k == 5) {
        if (!cabin) return painted;
        // Side windows, framed by the pillars.
        const bool window =
            zHi < l.zWindscreen - kPillar + 0.01f && zLo > l.zRearWindow + kPillar - 0.01f;
        return window ? glass : trim;
    }
    if (k >= 6) {
        const float zMid = (zHi + zLo) * 0.5f;
        const bool windscreen = zMid > l.zRoofFront && zMid < l.zWindscreen;
        const bool rearWindow = zMid > l.zRearWindow && zMid < l.zRoofRear;
        // Glass is decided before roof and stripes, so a stripe breaks off at the windscreen and
        // goes on over the roof.
        if (cabin && (windscreen || rearWindow)) return glass;
        // The 2 cm of play matches the spacing in Stations: the station that stands in for a
        // dropped roof edge may lie that far outside it.
        const bool roof = zHi <= l.zRoofFront + 0.02f && zLo >= l.zRoofRear - 0.02f;
        if (roof && style.blackRoof) return trim;
        // Strip 7 and its mirror image meet at the centre line, so together they form one band. A
        // black roof has returned already and hides it there.
        if (k == 7 && style.stripes) return {kTrim, kPaintShine};
        return painted;
    }
    // The bumpers' lower lips are black.
    if (k == 0 && (zHi > l.half - 0.12f || zLo < -l.half + 0.12f)) return trim;
    return painted;
}

Vector3 Normalised(Vector3 v) {
    const float m = v.Magnitude();
    // A vector of almost no length has no direction; straight up stands in for it and avoids a
    // division by zero.
    return m > 1e-9f ? v * (1.0f / m) : Vector3{0, 1, 0};
}

// The lofted shell: sections joined station by station, normals from the
// neighbouring points so the light runs smoothly over the panels.
void AddShell(MeshAccumulator& mesh, const Lines& l, const CarStyle& style, Color paint,
              const std::vector<Section>& sections) {
    // At least two sections are needed: the joins work on pairs and the end caps read the first
    // and the last.
    const std::size_t n = sections.size();
    auto point = [&](std::size_t i, int k) { return sections[i].p[static_cast<std::size_t>(k)]; };
    auto normal = [&](std::size_t i, int k) {
        // The neighbours on both sides give the two tangents. At the first and last station, and
        // at the sill and the centre line, the index is held at the edge and the tangent becomes
        // one-sided.
        const std::size_t i0 = i == 0 ? 0 : i - 1, i1 = std::min(i + 1, n - 1);
        const int k0 = std::max(k - 1, 0), k1 = std::min(k + 1, kSectionPoints - 1);
        const Vector3 along = point(i0, k) - point(i1, k);
        Vector3 round = point(i, k1) - point(i, k0);
        // Points that fall together give no tangent across the section. This one runs toward the
        // centre line, as it would over a roof, and so still yields an upright normal.
        if (round.Magnitude() < 1e-5f) round = {-1, 0, 0};
        Vector3 nrm = Normalised(Vector3::Cross(round, along));
        const Vector3 p = point(i, k);
        const Vector3 axis{0.0f, (l.Bottom(p.z) + l.SideLine(p.z)) * 0.5f, p.z};
        // The axis runs inside the body at mid-height of its side. A normal pointing toward it is
        // turned round, so the result faces outward whatever order the cross product took.
        if (Vector3::Dot(nrm, p - axis) < 0.0f) nrm = -nrm;
        // At the very ends the sections face along the car.
        return nrm;
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (int k = 0; k + 1 < kSectionPoints; ++k) {
            const Finish f = FaceFinish(l, style, paint, sections[i], sections[i + 1], k);
            mesh.SetShine(f.shine);
            const std::array<Vector3, 4> p{point(i, k), point(i, k + 1), point(i + 1, k + 1),
                                           point(i + 1, k)};
            const std::array<Vector3, 4> nr{normal(i, k), normal(i, k + 1), normal(i + 1, k + 1),
                                            normal(i + 1, k)};
            mesh.SmoothQuad(p, nr, f.color);
            mesh.SmoothQuad({Mirror(p[0]), Mirror(p[1]), Mirror(p[2]), Mirror(p[3])},
                            {Mirror(nr[0]), Mirror(nr[1]), Mirror(nr[2]), Mirror(nr[3])}, f.color);
        }
        // The floor, which closes the wheel wells over the arches too.
        mesh.SetShine(0.0f);
        const Vector3 a = point(i, 0), b = point(i + 1, 0);
        mesh.Quad(a, Mirror(a), Mirror(b), b, kUnder, {0, -1, 0});
    }
    // The nose and the tail: the end sections closed with a fan.
    mesh.SetShine(kPaintShine);
    for (std::size_t end : {std::size_t{0}, n - 1}) {
        const Section& sec = sections[end];
        const float z = sec.p[0].z;
        const Vector3 outward{0, 0, end == 0 ? 1.0f : -1.0f};
        // The hub of the fan, halfway between the sill and the top of the end section.
        const Vector3 centre{0, (sec.p[0].y + sec.p[kSectionPoints - 1].y) * 0.5f, z};
        for (int k = 0; k + 1 < kSectionPoints; ++k) {
            const Vector3 a = sec.p[static_cast<std::size_t>(k)];
            const Vector3 b = sec.p[static_cast<std::size_t>(k + 1)];
            mesh.Triangle(centre, a, b, paint, outward);
            mesh.Triangle(centre, Mirror(a), Mirror(b), paint, outward);
        }
        mesh.SetShine(0.0f);
        // Closes the gap between the two sills, which the mirrored halves leave open. It is dull
        // underside colour, so the paint's shine has to be put back for the tail's turn of the
        // loop.
        mesh.Triangle(centre, sec.p[0], Mirror(sec.p[0]), kUnder, outward);
        mesh.SetShine(kPaintShine);
    }
}

// A flat panel on the nose or the tail: a polygon in the plane z, seen
// from `facing` (+1 forward, -1 back).
void EndPanel(MeshAccumulator& mesh, const std::vector<Vector3>& ring, float facing, Color color) {
    Vector3 centre{};
    for (const Vector3& p : ring) centre += p;
    centre = centre * (1.0f / static_cast<float>(ring.size()));
    for (std::size_t i = 0; i < ring.size(); ++i) {
        mesh.Triangle(centre, ring[i], ring[(i + 1) % ring.size()], color, {0, 0, facing});
    }
}

std::vector<Vector3> Rect(float x0, float x1, float y0, float y1, float z) {
    return {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
}

std::vector<Vector3> Disc(float x, float y, float r, float z, int segments = 10) {
    std::vector<Vector3> ring;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
        ring.push_back({x + r * std::cos(a), y + r * std::sin(a), z});
    }
    return ring;
}

void AddNoseAndTail(MeshAccumulator& mesh, const Lines& l, const CarStyle& style) {
    // 4 mm ahead of the nose cap; in the same plane the two would flicker. The grille sits 1 mm
    // further out and the headlamps at 8 mm, so the layers keep a fixed order.
    const float z = l.half + 0.004f;
    const float hw = l.HalfWidth(l.half), yb = l.Bottom(l.half), yt = l.SideLine(l.half);
    // Grille: wide and chromed on the old round-eyed cars, a dark mouth on
    // the rest, with an intake under it.
    const float gTop = yt - 0.07f, gBottom = Lerp(yb, yt, 0.45f);
    const float gHalf = style.headLamps == CarStyle::HeadLamps::Round ? hw * 0.42f : hw * 0.3f;
    if (style.headLamps == CarStyle::HeadLamps::Round) {
        mesh.SetShine(kChromeShine);
        for (float side : {-1.0f, 1.0f}) {
            EndPanel(mesh,
                     Rect(side * gHalf, side * (gHalf + 0.025f), gBottom - 0.02f, gTop + 0.02f, z),
                     1, kChrome);
        }
        EndPanel(mesh, Rect(-gHalf - 0.025f, gHalf + 0.025f, gTop, gTop + 0.02f, z), 1, kChrome);
    }
    mesh.SetShine(kTrimShine);
    EndPanel(mesh, Rect(-gHalf, gHalf, gBottom, gTop, z + 0.001f), 1, kTrim);
    EndPanel(mesh, Rect(-hw * 0.7f, hw * 0.7f, yb + 0.03f, Lerp(yb, yt, 0.3f), z), 1, kTrim);
    // Tail: a dark diffuser and chrome tailpipes.
    const float tz = -l.half - 0.004f;
    const float thw = l.HalfWidth(-l.half), tyb = l.Bottom(-l.half);
    EndPanel(mesh, Rect(-thw * 0.75f, thw * 0.75f, tyb + 0.02f, tyb + 0.12f, tz), -1, kTrim);
    mesh.SetShine(kChromeShine);
    for (float side : {-1.0f, 1.0f}) {
        EndPanel(mesh, Disc(side * thw * 0.55f, tyb + 0.07f, 0.045f, tz - 0.002f, 8), -1, kChrome);
    }
}

void AddMirrors(MeshAccumulator& mesh, const Lines& l, Color paint) {
    const float z = l.zWindscreen - 0.1f;
    // The box is 12 cm wide, so with its centre 5 cm inside the body's half width it stands out 1
    // cm beyond it.
    const float x = l.HalfWidth(z) - 0.05f;
    const float y = l.SideLine(z) + 0.06f;
    mesh.SetShine(kPaintShine);
    for (float side : {-1.0f, 1.0f}) {
        mesh.Box({side * x, y, z}, {0.12f, 0.08f, 0.07f}, paint);
    }
}

void AddSpoiler(MeshAccumulator& mesh, const Lines& l, const CarSilhouette& s, Spoiler spoiler,
                Color paint) {
    const float half = l.half;
    mesh.SetShine(kPaintShine);
    switch (spoiler) {
        case Spoiler::None:
            return;
        case Spoiler::Lip: {
            const float z = -half + 0.1f;
            // Centred half its own height above the side line, so its underside rests there.
            mesh.Box({0, l.SideLine(z) + 0.025f, z}, {s.width * 0.82f, 0.05f, 0.18f}, paint);
            return;
        }
        case Spoiler::RoofLip: {
            const float z = l.zRoofRear - 0.08f;
            mesh.SetShine(kTrimShine);
            // The strip is 24 cm deep and centred 8 cm behind the roof's rear edge, so it overlaps
            // the roof by 4 cm and hangs over the rear window by 20. Its height follows the
            // sloping glass at its centre.
            mesh.Box({0, l.SideLine(z) + l.CabinRise(z) + 0.02f, z},
                     {s.width - 2.0f * s.cabinInset - 0.2f, 0.04f, 0.24f}, kTrim);
            return;
        }
        case Spoiler::Wing:
        case Spoiler::TallWing: {
            const bool tall = spoiler == Spoiler::TallWing;
            const float z = -half + 0.25f;
            const float base = l.SideLine(z);
            const float rise = tall ? 0.42f : 0.22f;
            const float span = s.width * (tall ? 0.96f : 0.84f);
            mesh.Box({0, base + rise, z}, {span, 0.05f, 0.32f}, tall ? kTrim : paint);
            mesh.SetShine(kTrimShine);
            for (float side : {-1.0f, 1.0f}) {
                // A strut is as tall as the rise and centred halfway up, so it spans from the side
                // line to the wing. Only the tall wing gets end plates.
                mesh.Box({side * s.width * 0.28f, base + rise * 0.5f, z}, {0.05f, rise, 0.12f},
                         kTrim);
                if (tall) {
                    mesh.Box({side * span * 0.5f, base + rise, z}, {0.03f, 0.18f, 0.38f}, kTrim);
                }
            }
            return;
        }
    }
}

}  // namespace

float CarBeltHeight(const CarSilhouette& body, float wheelRadius, float z) {
    // The roof shift has no effect on the side line, so 0 will do. The wheel radius does matter,
    // through the fenders.
    return Lines(body, wheelRadius, 0.0f).SideLine(z);
}

float CarHalfWidth(const CarSilhouette& body, float z) {
    // The width depends on neither the wheels nor the roof, so the 0.34 and the 0 merely fill the
    // constructor's parameters.
    return Lines(body, 0.34f, 0.0f).HalfWidth(z);
}

std::shared_ptr<engine::Mesh> BuildCarBody(const std::string& name, const CarSilhouette& s,
                                           const CarStyle& style, float wheelRadius, Color paint) {
    const Lines lines(s, wheelRadius, style.roofOffset);
    std::vector<Section> sections;
    for (float z : Stations(lines)) sections.push_back(SectionAt(lines, s, z));
    MeshAccumulator mesh;
    AddShell(mesh, lines, style, paint, sections);
    AddNoseAndTail(mesh, lines, style);
    AddMirrors(mesh, lines, paint);
    if (s.hoodScoop) {
        const float z = (lines.half + lines.zWindscreen) * 0.5f;
        mesh.SetShine(kTrimShine);
        // Centred on the hood's crown, so half of its 8 cm shows above the paint.
        mesh.Box({0, lines.SideLine(z) + kHoodCrown, z}, {0.5f, 0.08f, 0.5f}, kTrim);
    }
    // A negative style value keeps the silhouette's own spoiler; from 0 up it replaces it, None
    // included, and must be the number of a Spoiler value.
    const Spoiler spoiler = style.spoiler < 0 ? s.spoiler : static_cast<Spoiler>(style.spoiler);
    AddSpoiler(mesh, lines, s, spoiler, paint);
    return mesh.Finish(name + "Body");
}

std::shared_ptr<engine::Mesh> BuildCarLamps(const std::string& name, const CarSilhouette& s,
                                            const CarStyle& style, float wheelRadius, bool front) {
    using Head = CarStyle::HeadLamps;
    using Tail = CarStyle::TailLamps;
    // The wheel radius is needed here as well, since a fender close to an end can lift the side
    // line the lamps hang from.
    const Lines l(s, wheelRadius, style.roofOffset);
    MeshAccumulator mesh;
    const float zEnd = front ? l.half : -l.half;
    const float z = front ? l.half + 0.008f : -l.half - 0.008f;
    const float facing = front ? 1.0f : -1.0f;
    const float hw = l.HalfWidth(zEnd), yt = l.SideLine(zEnd), yb = l.Bottom(zEnd);
    const Color lamp = front ? Color{1.0f, 0.97f, 0.88f, 1.0f} : Color{0.95f, 0.06f, 0.04f, 1.0f};
    // Reference height for the shapes below, 10 cm under the side line at this end.
    const float y = yt - 0.1f;
    std::vector<std::vector<Vector3>> shapes;
    for (float side : {-1.0f, 1.0f}) {
        // Takes distances from the centre line for the right-hand lamp; `side` mirrors them for
        // the left.
        auto rect = [&](float x0, float x1, float y0, float y1) {
            shapes.push_back(Rect(side * x0, side * x1, y0, y1, z));
        };
        if (front) {
            switch (style.headLamps) {
                case Head::Slim:
                    rect(hw * 0.5f, hw * 0.9f, y - 0.025f, y + 0.035f);
                    break;
                case Head::Round:
                    shapes.push_back(Disc(side * hw * 0.58f, y - 0.01f, 0.075f, z));
                    shapes.push_back(Disc(side * hw * 0.8f, y - 0.01f, 0.075f, z));
                    break;
                case Head::Square:
                    rect(hw * 0.52f, hw * 0.88f, y - 0.06f, y + 0.04f);
                    break;
                case Head::Hidden:
                    rect(hw * 0.55f, hw * 0.88f, y + 0.03f, y + 0.055f);
                    break;
            }
        } else {
            switch (style.tailLamps) {
                case Tail::Pair:
                    rect(hw * 0.5f, hw * 0.92f, y - 0.05f, y + 0.04f);
                    break;
                case Tail::Bar:
                    // One strip spans both sides, so it is added on a single pass; a second copy
                    // would lie in the same plane.
                    if (side > 0)
                        shapes.push_back(Rect(-hw * 0.9f, hw * 0.9f, y - 0.02f, y + 0.03f, z));
                    break;
                case Tail::Round:
                    shapes.push_back(Disc(side * hw * 0.55f, y - 0.02f, 0.065f, z));
                    shapes.push_back(Disc(side * hw * 0.8f, y - 0.02f, 0.065f, z));
                    break;
                case Tail::Tall:
                    // With the side line at 0.95, y is 0.85 and the lamp runs from 0.67 to 0.89.
                    // On a shallow tail the lower end stops 10 cm above the body's bottom edge
                    // instead.
                    rect(hw * 0.78f, hw * 0.92f, std::max(yb + 0.1f, y - 0.18f), y + 0.04f);
                    break;
            }
        }
    }
    for (const auto& shape : shapes) EndPanel(mesh, shape, facing, lamp);
    return mesh.Finish(name + (front ? "HeadLamps" : "TailLamps"));
}

}  // namespace content
