#include "content/race/tracks/track_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/cars/mesh_accumulator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace content::track {

using engine::Color;
using engine::Vector3;

namespace {

constexpr float kMetresPerFoot = 0.3048f;
constexpr float kMetresPerMile = 1609.344f;

// Which of the seven segments each character lights: a top, b upper right,
// c lower right, d bottom, e lower left, f upper left, g middle.
const char* Segments(char ch) {
    switch (ch) {
        case '0':
            return "abcdef";
        case '1':
            return "bc";
        case '2':
            return "abdeg";
        case '3':
            return "abcdg";
        case '4':
            return "bcfg";
        case '5':
            return "acdfg";
        case '6':
            return "acdefg";
        case '7':
            return "abc";
        case '8':
            return "abcdefg";
        case '9':
            return "abcdfg";
        case 'F':
            return "aefg";
        case 'T':
            return "defg";  // a lower-case t, as a segment display writes it
        default:
            return "";
    }
}

}  // namespace

std::shared_ptr<engine::Material> Mat(const std::string& name, Color color, Color emissive) {
    return std::make_shared<engine::Material>(name, color, emissive);
}

engine::GameObject* Place(const std::string& name, engine::Transform* parent,
                          std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material, Vector3 position,
                          Vector3 euler) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalEulerAngles(euler);
    o->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    // Track scenery never moves: the static lamps' light is baked into it.
    o->AddComponent<engine::MeshRenderer>(std::move(material))->isStatic = true;
    return o;
}

engine::GameObject* Block(const std::string& name, engine::Transform* parent, Vector3 size,
                          std::shared_ptr<engine::Material> material, Vector3 position) {
    return Place(name, parent, engine::MeshBuilder::Box(name, size), std::move(material), position);
}

float Numerals(MeshAccumulator& mesh, const std::string& text, Vector3 o, float h, Color color) {
    const float w = h * 0.55f, t = h * 0.12f, gap = h * 0.22f;
    float x = o.x;
    for (char ch : text) {
        if (ch == ' ') {
            x += w * 0.6f;
            continue;
        }
        if (ch == '/') {
            // A bar leaning right, made of small steps so it stays a box list.
            for (int i = 0; i < 6; ++i) {
                const float k = i / 5.0f;
                mesh.Box({x + w * 0.15f + k * w * 0.5f, o.y + k * h, o.z},
                         {t, h / 6.0f + t * 0.5f, t}, color);
            }
            x += w * 0.8f + gap;
            continue;
        }
        for (const char* s = Segments(ch); *s; ++s) {
            Vector3 c, size;
            switch (*s) {
                case 'a':
                    c = {x + w / 2, o.y + h - t / 2, o.z}, size = {w, t, t};
                    break;
                case 'd':
                    c = {x + w / 2, o.y + t / 2, o.z}, size = {w, t, t};
                    break;
                case 'g':
                    c = {x + w / 2, o.y + h / 2, o.z}, size = {w, t, t};
                    break;
                case 'b':
                    c = {x + w - t / 2, o.y + h * 0.75f, o.z}, size = {t, h / 2, t};
                    break;
                case 'c':
                    c = {x + w - t / 2, o.y + h * 0.25f, o.z}, size = {t, h / 2, t};
                    break;
                case 'e':
                    c = {x + t / 2, o.y + h * 0.25f, o.z}, size = {t, h / 2, t};
                    break;
                case 'f':
                    c = {x + t / 2, o.y + h * 0.75f, o.z}, size = {t, h / 2, t};
                    break;
                default:
                    continue;
            }
            mesh.Box(c, size, color);
        }
        x += w + gap;
    }
    return x - o.x - gap;
}

void BuildRoad(engine::Transform* track, const Palette& p, bool verges) {
    auto paint = Mat("LanePaint", p.lines, p.lineGlow);
    // Asphalt and kerbs of a stretch in one mesh, coloured by its vertices;
    // the verges, reaching far out to the sides, in meshes of their own, or
    // no stretch of road would ever lie wholly short of the fog.
    Chunks ground(kNearTileLength), beside;
    const Vector3 up{0, 1, 0};
    auto flat = [&](Chunks& into, float x0, float x1, float y, float z0, float z1, Color color) {
        into.Face({x0, y, z0}, {x1 - x0, 0, 0}, {0, 0, z1 - z0}, up, color);
    };
    for (float z = kRoadBegin; z < kRoadEnd; z += kNearTileLength) {
        flat(ground, kRoadLeft, kRoadRight, 0.0f, z, z + kNearTileLength, p.asphalt);
    }
    const int kerbs = static_cast<int>(std::ceil((kRoadEnd - kRoadBegin) / kNearTileLength));
    for (float side : {-1.0f, 1.0f}) {
        ground.Row({kRoadCentre + side * (kRoadWidth / 2 + 0.25f), 0.09f,
                    kRoadBegin + kNearTileLength / 2},
                   {0.5f, 0.18f, kNearTileLength}, kerbs, {p.kerb});
        if (!verges) continue;
        const float verge = kRoadCentre + side * (kVergeOuter - 30.0f);
        for (float z = kRoadBegin; z < kRoadEnd; z += kTileLength) {
            flat(beside, verge - 30.0f, verge + 30.0f, kVergeHeight, z, z + kTileLength, p.verge);
        }
    }
    auto groundMaterial = Mat("Ground", Color::White());
    ground.Place("Ground", track, groundMaterial);
    beside.Place("Verge", track, groundMaterial);
    // Lane lines: solid edges, a dashed line between the lanes.
    Chunks lines;
    for (float z = kStartLine; z < kRoadEnd; z += kTileLength) {
        const float length = std::min(kTileLength, kRoadEnd - z);
        for (float x : {kRoadLeft + 0.5f, kRoadRight - 0.5f}) {
            lines.Box({x, 0.01f, z + length / 2}, {0.18f, 0.02f, length}, Color::White());
        }
    }
    for (float z = kStartLine; z < kRoadEnd; z += 9.0f) {
        lines.Box({kRoadCentre, 0.01f, z + 2.0f}, {0.16f, 0.02f, 4.0f}, Color::White());
    }
    // Behind the line the lanes are marked for the burnout box.
    for (float x : {-2.4f, 7.2f}) {
        lines.Box({x, 0.01f, -20.0f}, {0.14f, 0.02f, 40.0f}, Color::White());
    }
    engine::GameObject* o = engine::GameObject::Create("LaneLines", track);
    lines.Place("Lines", o->transform(), paint);
}

void BuildStartLine(engine::Transform* track, const Palette& p) {
    auto paint = Mat("StartLine", p.lines, p.lineGlow * Color{1.4f, 1.4f, 1.4f, 1});
    Place("StartLine", track,
          engine::MeshBuilder::Box("StartLine", {kRoadWidth - 1.0f, 0.03f, 0.6f}), paint,
          {kRoadCentre, 0.01f, kStartLine});
    // The starting lights between the lanes: a post with amber and green
    // lamps facing the drivers.
    auto post = Mat("TreePost", p.gantry);
    Block("StartTree", track, {0.2f, 1.9f, 0.2f}, post, {kRoadCentre, 0.95f, kStartLine + 5.0f});
    auto amber = Mat("TreeAmber", Color{0.2f, 0.15f, 0.05f}, Color{1.0f, 0.65f, 0.1f});
    auto green = Mat("TreeGreen", Color{0.05f, 0.2f, 0.08f}, Color{0.2f, 0.9f, 0.4f});
    for (int i = 0; i < 3; ++i) {
        for (float dx : {-0.2f, 0.2f}) {
            Block("TreeLamp", track, {0.18f, 0.18f, 0.08f}, amber,
                  {kRoadCentre + dx, 1.8f - i * 0.24f, kStartLine + 4.9f});
        }
    }
    for (float dx : {-0.2f, 0.2f}) {
        Block("TreeLamp", track, {0.18f, 0.18f, 0.08f}, green,
              {kRoadCentre + dx, 1.05f, kStartLine + 4.9f});
    }
}

void BuildDistanceBoards(engine::Transform* track, const Palette& p) {
    struct Mark {
        const char* text;
        float metres;
    };
    const Mark marks[] = {{"60FT", 60 * kMetresPerFoot},
                          {"1/8", kMetresPerMile / 8},
                          {"1000FT", 1000 * kMetresPerFoot}};
    auto face = Mat("BoardFace", p.boardFace);
    auto digits = Mat("BoardDigits", Color::Black(), p.boardDigits);
    auto post = Mat("BoardPost", p.gantry);
    auto paint = Mat("DistanceLine", p.lines, p.lineGlow);
    for (const Mark& m : marks) {
        const float z = kStartLine + m.metres;
        // Boards on both sides, facing the oncoming cars.
        for (float side : {-1.0f, 1.0f}) {
            const float x = side < 0 ? kRoadLeft - 2.0f : kRoadRight + 2.0f;
            MeshAccumulator numerals;
            const float h = 0.9f;
            // Measured first so the text sits centred on the board.
            MeshAccumulator probe;
            const float width = Numerals(probe, m.text, {}, h, Color::White());
            const float boardWidth = width + 1.0f;
            Numerals(numerals, m.text, {-width / 2, -h / 2, 0.0f}, h, Color::White());
            engine::GameObject* board = engine::GameObject::Create("DistanceBoard", track);
            board->transform()->SetLocalPosition({x, 3.2f, z});
            // Turned to face down the strip, towards the start.
            board->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
            Block("Face", board->transform(), {boardWidth, 1.5f, 0.12f}, face, {0, 0, 0.06f});
            Place("Digits", board->transform(), numerals.Finish(m.text), digits, {0, 0, -0.05f});
            for (float dx : {-boardWidth / 2 + 0.3f, boardWidth / 2 - 0.3f}) {
                Block("Post", board->transform(), {0.16f, 2.6f, 0.16f}, post, {dx, -1.9f, 0.1f});
            }
        }
        Place("DistanceLine", track,
              engine::MeshBuilder::Box("DistanceLine", {kRoadWidth - 1.0f, 0.02f, 0.25f}), paint,
              {kRoadCentre, 0.01f, z});
    }
}

void BuildFinishGantry(engine::Transform* track, const Palette& p) {
    // A checked band across the road and a gantry over it.
    MeshAccumulator checks;
    const int columns = 28;
    const float cell = (kRoadWidth - 1.0f) / columns;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < columns; ++col) {
            const bool white = (row + col) % 2 == 0;
            checks.Box(
                {kRoadLeft + 0.5f + cell * (col + 0.5f), 0.012f, kFinishLine + cell * (row + 0.5f)},
                {cell, 0.02f, cell}, white ? Color::White() : Color{0.05f, 0.05f, 0.06f});
        }
    }
    Place("FinishLine", track, checks.Finish("FinishLine"),
          Mat("FinishPaint", Color::White(), p.lineGlow), {});
    auto steel = Mat("Gantry", p.gantry);
    const float span = kRoadWidth + 3.0f, height = 7.0f;
    for (float side : {-1.0f, 1.0f}) {
        Block("GantryLeg", track, {0.6f, height, 0.6f}, steel,
              {kRoadCentre + side * span / 2, height / 2, kFinishLine});
    }
    Block("GantryBeam", track, {span + 0.6f, 1.2f, 0.6f}, steel,
          {kRoadCentre, height - 0.2f, kFinishLine});
    // Its face: a lit checked banner the drivers see from far off.
    MeshAccumulator banner;
    const int bannerColumns = 24;
    const float bw = span / bannerColumns;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < bannerColumns; ++col) {
            const bool white = (row + col) % 2 == 0;
            banner.Box({-span / 2 + bw * (col + 0.5f), bw * (row + 0.5f) - bw, 0.0f},
                       {bw, bw, 0.05f}, white ? Color::White() : Color{0.04f, 0.04f, 0.05f});
        }
    }
    Place("FinishBanner", track, banner.Finish("FinishBanner"),
          Mat("FinishBanner", Color::White(), Color{0.55f, 0.55f, 0.55f}),
          {kRoadCentre, height - 0.2f, kFinishLine - 0.34f});
}

void BuildLamps(engine::Transform* track, const Palette& p) {
    if (!p.lamps) return;
    // Poles and heads merged by stretch, as the rest of the scenery.
    Chunks poles, heads;
    int i = 0;
    for (float z = kRoadBegin + 10.0f; z < kRoadEnd; z += p.lampSpacing, ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x = side < 0 ? kRoadLeft - 1.2f : kRoadRight + 1.2f;
        const float reach = -side * 2.2f;
        poles.Box({x, 4.0f, z}, {0.22f, 8.0f, 0.22f}, p.gantry);
        poles.Box({x + reach / 2, 7.9f, z}, {2.4f, 0.16f, 0.16f}, p.gantry);
        heads.Box({x + reach, 7.75f, z}, {0.9f, 0.18f, 0.45f}, Color::White());
        engine::GameObject* lamp = engine::GameObject::Create("StreetLamp", track);
        lamp->transform()->SetLocalPosition({x, 0.0f, z});
        engine::GameObject* glow = engine::GameObject::Create("LampLight", lamp->transform());
        glow->transform()->SetLocalPosition({reach, 7.2f, 0});
        auto* light = glow->AddComponent<engine::Light>();
        light->type = engine::LightType::Point;
        light->color = p.lampColor;
        light->range = p.lampRange;
        light->intensity = p.lampIntensity;
        light->isStatic = true;
    }
    poles.Place("LampPoles", track, Mat("LampPole", Color::White()));
    heads.Place("LampHeads", track, Mat("LampHead", p.lampColor, p.lampColor));
}

void SetSun(Vector3 euler, Color color, float intensity) {
    engine::Light* sun = nullptr;
    for (engine::Light* l : engine::FindObjectsOfType<engine::Light>(true)) {
        if (l->type == engine::LightType::Directional) {
            sun = l;
            break;
        }
    }
    if (!sun) {
        sun = engine::GameObject::Create("Directional Light")->AddComponent<engine::Light>();
    }
    sun->transform()->SetEulerAngles(euler);
    sun->color = color;
    sun->intensity = intensity;
}

}  // namespace content::track

namespace content::track {

MeshAccumulator& Chunks::At(float z) { return chunks_[TileOf(z)]; }

namespace {

// Whether a camera on the road can ever see the side of a box that lies in
// `plane` and looks along `axis` (0: x, 1: y) towards `sign`: only one on
// the outer side of the plane sees a side's front. A side turned away from
// the road beyond its edge, or a bottom near the ground, would only ever be
// met from behind and culled, after its corners were lit every frame.
bool SeenFromTheRoad(int axis, float sign, float plane) {
    if (axis == 0) return sign > 0.0f ? plane < kRoadRight : plane > kRoadLeft;
    return sign > 0.0f || plane > kLowestEye;
}

}  // namespace

void Chunks::Box(Vector3 centre, Vector3 size, engine::Color color) {
    BoxWithEnds(centre, size, color, true, true);
}

void Chunks::Row(Vector3 first, Vector3 size, int count, const std::vector<engine::Color>& colors) {
    for (int i = 0; i < count; ++i) {
        BoxWithEnds(first + Vector3{0, 0, size.z * static_cast<float>(i)}, size,
                    colors[static_cast<std::size_t>(i) % colors.size()], i == 0, i == count - 1);
    }
}

void Chunks::Box(Vector3 centre, Vector3 size, engine::Color color, InFront before) {
    BoxWithEnds(centre, size, color, true, true, &before);
}

// `low` and `high`: whether the ends facing -z and +z are wanted.
void Chunks::BoxWithEnds(Vector3 centre, Vector3 size, engine::Color color, bool low, bool high,
                         const InFront* before) {
    const Vector3 h = size * 0.5f;
    const Vector3 lo = centre - h;
    const Vector3 x{size.x, 0, 0}, y{0, size.y, 0}, z{0, 0, size.z};
    for (float s : {-1.0f, 1.0f}) {
        const float hi = s > 0 ? 1.0f : 0.0f;
        const Vector3 far = lo + size * hi;
        if (SeenFromTheRoad(0, s, far.x)) FaceOn(centre.z, lo + x * hi, y, z, {s, 0, 0}, color);
        if (SeenFromTheRoad(1, s, far.y)) FaceOn(centre.z, lo + y * hi, x, z, {0, s, 0}, color);
        if (!(s > 0 ? high : low)) continue;
        if (s < 0 && before) {
            // Measured from the frontage, the side towards the road.
            const float open = std::min(size.x, kAlleySight * before->gap + 1.0f);
            const float deep = std::min(size.x, before->depth);
            const float roof = std::min(size.y, before->height - lo.y);
            if (open < deep && roof > 0.0f) {
                const float frontage = centre.x > kRoadCentre ? lo.x : lo.x + size.x;
                const float away = centre.x > kRoadCentre ? 1.0f : -1.0f;
                std::vector<float> xs{frontage, frontage + away * open, frontage + away * deep};
                if (deep < size.x) xs.push_back(frontage + away * size.x);
                std::vector<float> ys{lo.y, lo.y + roof};
                if (roof < size.y) ys.push_back(lo.y + size.y);
                EndCells(centre.z, xs, ys, lo.z, 1, 0, color);
                continue;
            }
        }
        FaceOn(centre.z, lo + z * hi, x, y, {0, 0, s}, color);
    }
}

void Chunks::EndCells(float tileZ, const std::vector<float>& xs, const std::vector<float>& ys,
                      float z, int holeX, int holeY, engine::Color color) {
    Panes& p = panes_[TileOf(tileZ)];
    const auto first = static_cast<std::uint32_t>(p.positions.size());
    for (float y : ys) {
        for (float x : xs) {
            p.positions.push_back({x, y, z});
            p.normals.push_back({0, 0, -1});
            p.colors.push_back(color);
        }
    }
    // Wound as FaceOn winds a face looking towards -z, whose corners run up
    // y and along x: lines running towards -x turn the winding round.
    const bool flip = xs.back() > xs.front();
    const auto row = static_cast<std::uint32_t>(xs.size());
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            if (static_cast<int>(i) == holeX && static_cast<int>(j) == holeY) continue;
            const std::uint32_t a = first + static_cast<std::uint32_t>(j) * row +
                                    static_cast<std::uint32_t>(i),
                                b = a + 1, c = b + row, d = a + row;
            if (flip) {
                p.triangles.insert(p.triangles.end(), {a, c, b, a, d, c});
            } else {
                p.triangles.insert(p.triangles.end(), {a, b, c, a, c, d});
            }
        }
    }
}

void Chunks::Face(Vector3 corner, Vector3 u, Vector3 v, Vector3 outward, engine::Color color) {
    FaceOn(corner.z + (u.z + v.z) / 2, corner, u, v, outward, color);
}

namespace {

// Where the lamps hang: over the road's edges, 7.2 m up, along the road.
constexpr float kLampLow[3] = {kRoadLeft + 1.0f, 7.2f, kRoadBegin};
constexpr float kLampHigh[3] = {kRoadRight - 1.0f, 7.2f, kRoadEnd};

// Steps from 0 to 1 along an edge of a face: kLitCell apart where the
// edge is within kLampNear of the lamps on that axis, where the light
// changes fastest; twice that out to kLampReach; one step over the rest.
std::vector<float> Steps(float start, float length, int axis, bool lit) {
    std::vector<float> points{start};
    const float end = start + length;
    if (lit && length > kLitCell) {
        // Edges of the bands: far, near, near, far.
        const float bands[4] = {kLampLow[axis] - kLampReach, kLampLow[axis] - kLampNear,
                                kLampHigh[axis] + kLampNear, kLampHigh[axis] + kLampReach};
        const float cells[3] = {2.0f * kLitCell, kLitCell, 2.0f * kLitCell};
        for (int band = 0; band < 3; ++band) {
            const float lo = std::max(start, bands[band]), hi = std::min(end, bands[band + 1]);
            if (hi <= lo) continue;
            if (lo > points.back()) points.push_back(lo);
            const int n = std::max(1, static_cast<int>(std::ceil((hi - lo) / cells[band])));
            for (int i = 1; i <= n; ++i)
                points.push_back(lo + (hi - lo) * static_cast<float>(i) / n);
        }
    }
    if (points.back() < end) points.push_back(end);
    std::vector<float> steps;
    for (float p : points) steps.push_back((p - start) / length);
    steps.back() = 1.0f;
    return steps;
}

// The axis an axis-aligned edge runs along, and where it starts on it.
int AxisOf(Vector3 edge) {
    const float x = std::abs(edge.x), y = std::abs(edge.y), z = std::abs(edge.z);
    return x >= y && x >= z ? 0 : y >= z ? 1 : 2;
}

float Along(Vector3 p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

}  // namespace

void Chunks::FaceOn(float tileZ, Vector3 corner, Vector3 u, Vector3 v, Vector3 outward,
                    engine::Color color) {
    // Cut only what a lamp lights and a driver sees: faces turned up or
    // towards the road's line, within the lamps' reach. The ends of boxes
    // (facing along the road) stand in narrow gaps and keep one cell.
    const Vector3 far = corner + u + v;
    auto gap = [](float a, float b, float lo, float hi) {
        return std::max({std::min(a, b) - hi, lo - std::max(a, b), 0.0f});
    };
    float d2 = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float g = gap(Along(corner, axis), Along(far, axis), kLampLow[axis], kLampHigh[axis]);
        d2 += g * g;
    }
    const float faceX = std::min(corner.x, far.x);
    const bool towardsLamps = (outward.x > 0.5f && faceX < kLampHigh[0]) ||
                              (outward.x < -0.5f && faceX > kLampLow[0]) ||
                              (outward.y > 0.5f && std::min(corner.y, far.y) < kLampLow[1]);
    // A sliver (the edge of paint) is too thin for any light to show on it.
    const bool sliver = std::min(u.Magnitude(), v.Magnitude()) < 0.05f;
    const bool lit = towardsLamps && !sliver && d2 < kLampReach * kLampReach;
    const int uAxis = AxisOf(u), vAxis = AxisOf(v);
    auto start = [&](Vector3 edge, int axis) {
        return Along(edge, axis) >= 0.0f ? Along(corner, axis) : Along(corner + edge, axis);
    };
    std::vector<float> su = Steps(start(u, uAxis), u.Magnitude(), uAxis, lit);
    std::vector<float> sv = Steps(start(v, vAxis), v.Magnitude(), vAxis, lit);
    // Steps run from the low end of the axis; an edge pointing down it runs
    // them backwards.
    auto orient = [](std::vector<float>& steps, float direction) {
        if (direction >= 0.0f) return;
        std::reverse(steps.begin(), steps.end());
        for (float& t : steps) t = 1.0f - t;
    };
    orient(su, Along(u, uAxis));
    orient(sv, Along(v, vAxis));
    const int nu = static_cast<int>(su.size()) - 1, nv = static_cast<int>(sv.size()) - 1;
    // On the box's stretch: a box's faces must not fall into two stretches,
    // which the camera may cull apart.
    Panes& p = panes_[TileOf(tileZ)];
    const auto first = static_cast<std::uint32_t>(p.positions.size());
    const Vector3 normal = outward.Normalized();
    for (int j = 0; j <= nv; ++j) {
        for (int i = 0; i <= nu; ++i) {
            p.positions.push_back(corner + u * su[static_cast<std::size_t>(i)] +
                                  v * sv[static_cast<std::size_t>(j)]);
            p.normals.push_back(normal);
            p.colors.push_back(color);
        }
    }
    // Front faces are the ones whose (b - a) x (c - a) points outward.
    const bool flip = Vector3::Dot(Vector3::Cross(u, u + v), outward) < 0.0f;
    const auto row = static_cast<std::uint32_t>(nu + 1);
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            const std::uint32_t a = first + j * row + i, b = a + 1, c = b + row, d = a + row;
            if (flip) {
                p.triangles.insert(p.triangles.end(), {a, c, b, a, d, c});
            } else {
                p.triangles.insert(p.triangles.end(), {a, b, c, a, c, d});
            }
        }
    }
}

void Chunks::Pane(Vector3 centre, float height, float width, float facing, engine::Color color,
                  engine::Color bottom) {
    Panes& p = panes_[TileOf(centre.z)];
    const float h = height / 2, w = width / 2;
    const auto first = static_cast<std::uint32_t>(p.positions.size());
    for (const Vector3 corner :
         {Vector3(0, -h, -w), Vector3(0, h, -w), Vector3(0, h, w), Vector3(0, -h, w)}) {
        p.positions.push_back(centre + corner);
        p.normals.push_back({facing, 0, 0});
        p.colors.push_back(corner.y > 0.0f ? color : bottom);
    }
    // Wound to face `facing`: counter-clockwise seen from that side.
    const bool fromHighX = facing > 0.0f;
    const std::uint32_t b = fromHighX ? first + 1 : first + 3,
                        d = fromHighX ? first + 3 : first + 1;
    p.triangles.insert(p.triangles.end(), {first, b, first + 2, first, first + 2, d});
}

void Chunks::Place(const std::string& name, engine::Transform* parent,
                   std::shared_ptr<engine::Material> material) {
    for (auto& [index, mesh] : chunks_) {
        if (mesh.TriangleCount() == 0) continue;
        track::Place(name, parent, mesh.Finish(name + std::to_string(index)), material, {});
    }
    for (auto& [index, p] : panes_) {
        if (p.triangles.empty()) continue;
        auto mesh = std::make_shared<engine::Mesh>(name + "Panes" + std::to_string(index));
        if (glowingPanes_) p.normals.clear();
        mesh->Set(std::move(p.positions), std::move(p.normals), std::move(p.colors),
                  std::move(p.triangles));
        track::Place(name, parent, std::move(mesh), material, {});
    }
    panes_.clear();
}

void FacadeWindows(Chunks& warm, Chunks& cool, Vector3 centre, Vector3 size, float facing,
                   float lit, Dice& dice) {
    // Storeys and bays a little wider than an office's: a street holds a few
    // thousand lit windows, and each costs its corners every frame.
    const float floor = 3.6f, bay = 3.0f;
    warm.MakePanesGlow();
    cool.MakePanesGlow();
    const int floors = static_cast<int>((size.y - 2.0f) / floor);
    const int bays = static_cast<int>(size.z / bay);
    const float x = centre.x + facing * (size.x / 2 + 0.03f);
    const float z0 = centre.z - bays * bay / 2;
    for (int f = 0; f < floors; ++f) {
        for (int b = 0; b < bays; ++b) {
            if (dice.Next() > lit) continue;
            Chunks& into = dice.Next() < 0.7f ? warm : cool;
            const float shade = dice.Range(0.6f, 1.0f);
            // Only the road ever sees a window: one pane, not a box. Taller
            // than wide, and lit from the ceiling down to a dimmer sill, so
            // the nearest ones, seen large and at a slant from the road,
            // still read as windows of a room and not as flat tiles.
            const float sill = shade * 0.45f;
            into.Pane({x, centre.y - size.y / 2 + 2.1f + f * floor, z0 + (b + 0.5f) * bay}, 1.9f,
                      1.2f, facing, Color{shade, shade, shade}, Color{sill, sill, sill});
        }
    }
}

}  // namespace content::track
