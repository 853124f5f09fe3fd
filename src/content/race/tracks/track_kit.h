#pragma once
// The pieces every track is dressed with: the road in lit tiles, lane
// lines, the start line, the distance boards, the finish gantry, lamps and
// shared materials. Each track's file picks its palette and skyline.
//
// Track space: the test strip's, +z down the strip from the player's spawn
// point, the player's lane at x = 0 and the opponent's at x = 4.8.

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/cars/mesh_accumulator.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

namespace content {

namespace track {

inline constexpr float kRoadCentre = 2.4f;
inline constexpr float kRoadWidth = 14.0f;
inline constexpr float kRoadLeft = kRoadCentre - kRoadWidth / 2;
inline constexpr float kRoadRight = kRoadCentre + kRoadWidth / 2;
// The start line just ahead of the cars' noses; the finish where the strip's
// trigger stands, 402 m (a quarter mile) from the spawn point.
inline constexpr float kStartLine = 2.6f;
inline constexpr float kFinishLine = 402.0f;
inline constexpr float kRoadBegin = -60.0f;
inline constexpr float kRoadEnd = 560.0f;
// Cameras on a track ride between the road's edges (kRoadLeft, kRoadRight)
// and never lower than this above the ground.
inline constexpr float kLowestEye = 0.5f;
// The ground beside the road reaches this far from its centre line on both
// sides (BuildRoad).
inline constexpr float kVergeOuter = kRoadWidth / 2 + 60.5f;
inline constexpr float kVergeHeight = -0.02f;
// Tile length: each tile is lit by the lamps near it, and the renderer
// gives an object at most eight lights.
inline constexpr float kTileLength = 40.0f;
// Stretches this long for the road under the cars: the renderer draws an
// object wholly nearer than the start of the fog without fog, and a short
// stretch ahead of the camera is, where a long one would reach into it.
// Shorter ones would leave less of the road fogged but cost the game thread
// more: each is one more object, and one whose batch changes as the camera
// passes.
inline constexpr float kNearTileLength = 20.0f;
// Static scenery's light from the lamps is worked out at its vertices: near
// the lamps its faces are cut into cells this long, so a pool of light reads
// as one, and twice as long where the light has faded; past kLampReach of
// the lamps' row what little light is left needs no cut.
inline constexpr float kLitCell = 6.0f;
inline constexpr float kLampNear = 12.0f;
inline constexpr float kLampReach = 24.0f;
// A race camera looks down the road from behind the cars at the point just
// ahead of the leader, turned no more than about 10 degrees: at its 56
// degree field of view, even on a 21:9 screen, it sees less than this many
// times as far to the side as ahead (63 degrees). So into an alley between
// two buildings on one frontage it sees no deeper than this many times the
// alley's width.
inline constexpr float kAlleySight = 2.0f;

struct Palette {
    engine::Color asphalt;
    engine::Color lines;
    engine::Color lineGlow;  // emissive of the paint, so it reads at night
    engine::Color verge;     // the ground beside the road
    engine::Color kerb;
    engine::Color boardFace;
    engine::Color boardDigits;  // emissive
    engine::Color gantry;
    engine::Color lampColor;  // light and lamp head
    float lampIntensity;
    float lampRange;
    float lampSpacing;  // metres between lamps, alternating sides
    bool lamps;
};

std::shared_ptr<engine::Material> Mat(const std::string& name, engine::Color color,
                                      engine::Color emissive = engine::Color::Black());
engine::GameObject* Place(const std::string& name, engine::Transform* parent,
                          std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material, engine::Vector3 position,
                          engine::Vector3 euler = {});
// A box centred on `position`.
engine::GameObject* Block(const std::string& name, engine::Transform* parent, engine::Vector3 size,
                          std::shared_ptr<engine::Material> material, engine::Vector3 position);

// Segments of seven-segment numerals, laid out in the accumulator's xy
// plane, `height` tall, starting at `origin`; "/" is a slanted bar. Returns
// the width used.
float Numerals(MeshAccumulator& mesh, const std::string& text, engine::Vector3 origin, float height,
               engine::Color color);

// Without `verges` the ground beside the kerbs is left to the track, which
// lays it only where its buildings leave it in view.
void BuildRoad(engine::Transform* track, const Palette& palette, bool verges = true);
void BuildStartLine(engine::Transform* track, const Palette& palette);
void BuildDistanceBoards(engine::Transform* track, const Palette& palette);
void BuildFinishGantry(engine::Transform* track, const Palette& palette);
void BuildLamps(engine::Transform* track, const Palette& palette);

// The scene's sun, reused when the scene has one already.
void SetSun(engine::Vector3 eulerDegrees, engine::Color color, float intensity);

}  // namespace track
}  // namespace content

namespace content::track {

// A fixed sequence, so a track looks the same on every load.
class Dice {
  public:
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
    // Throws away `n` throws, so what follows falls as it did when they
    // were used.
    void Skip(int n) {
        for (int i = 0; i < n; ++i) Next();
    }

  private:
    unsigned state_;
};

// Scenery merged into one mesh per stretch of track. The camera culls an
// object by the distance to its centre, so one mesh the length of the strip
// would vanish from the start line; a stretch of kTileLength stays in view
// while the camera is near it.
class Chunks {
  public:
    explicit Chunks(float tileLength = kTileLength) : tileLength_(tileLength) {}
    MeshAccumulator& At(float z);
    // A box whose faces within the street lamps' reach are cut into a grid
    // (Face), so the lamps' light, baked into the vertices, still falls off
    // in pools across them. Sides no camera on the road can face (turned
    // away from the road beyond its edges, bottoms near the ground) are
    // left out.
    void Box(engine::Vector3 centre, engine::Vector3 size, engine::Color color);
    // The building before a box in a row beside the road, towards -z, on
    // the same frontage: `gap` metres of alley short of the box, reaching
    // `depth` back from the frontage and `height` above the ground.
    struct InFront {
        float gap = 0.0f, depth = 0.0f, height = 0.0f;
    };
    // A box standing behind `before`: of its end facing -z, only what a
    // camera on the road can see past its neighbour is built, a strip along
    // the frontage kAlleySight times the alley wide (and a metre more) and
    // what rises above the neighbour's roof or reaches back beyond it. The
    // rest, all of it behind the neighbour, would be rasterised every frame
    // and thrown away by the depth test.
    void Box(engine::Vector3 centre, engine::Vector3 size, engine::Color color, InFront before);
    // `count` boxes end to end along +z, the first centred on `first`, each
    // `size` long, painted in turn from `colors`. Where two meet, their ends
    // lie inside the row, where nothing can see them, and are left out.
    void Row(engine::Vector3 first, engine::Vector3 size, int count,
             const std::vector<engine::Color>& colors);
    // A flat rectangle from `corner` along `u` and `v`, seen from `outward`;
    // near the lamps a grid of cells no longer than kLitCell, elsewhere one
    // cell; on shared corners either way.
    void Face(engine::Vector3 corner, engine::Vector3 u, engine::Vector3 v, engine::Vector3 outward,
              engine::Color color);
    // A flat pane in the yz plane, seen from the side `facing` (-1: low x,
    // +1: high x) only: two triangles on four shared corners, where a box
    // would take twelve triangles on thirty-six (every vertex is lit each
    // frame, and a street holds thousands of windows).
    // `color` at its top edge shading to `bottom` at its lower one.
    void Pane(engine::Vector3 centre, float height, float width, float facing, engine::Color color,
              engine::Color bottom);
    // Panes that light themselves (lit windows): drawn unlit in their own
    // colours, so a pane's shading from ceiling to sill shows, and no lamp
    // is worked out for them.
    void MakePanesGlow() { glowingPanes_ = true; }
    // One object per stretch under `parent`, all sharing `material`.
    void Place(const std::string& name, engine::Transform* parent,
               std::shared_ptr<engine::Material> material);

  private:
    void BoxWithEnds(engine::Vector3 centre, engine::Vector3 size, engine::Color color, bool low,
                     bool high, const InFront* before = nullptr);
    // The low-z end of a box, in the plane z = `z`, as cells between the
    // given lines, leaving out cell (`holeX`, `holeY`); the cells share
    // their corners, so no gap can open between them.
    void EndCells(float tileZ, const std::vector<float>& xs, const std::vector<float>& ys, float z,
                  int holeX, int holeY, engine::Color color);
    void FaceOn(float tileZ, engine::Vector3 corner, engine::Vector3 u, engine::Vector3 v,
                engine::Vector3 outward, engine::Color color);
    struct Panes {
        std::vector<engine::Vector3> positions, normals;
        std::vector<engine::Color> colors;
        std::vector<std::uint32_t> triangles;
    };
    int TileOf(float z) const { return static_cast<int>(std::floor(z / tileLength_)); }
    float tileLength_;
    std::map<int, MeshAccumulator> chunks_;
    std::map<int, Panes> panes_;
    bool glowingPanes_ = false;
};

// Lit windows on the face of a box building that looks at the road
// (`facing` -1: the face at its low x, +1: its high x), a share `lit` of
// them, in rows a floor apart. Into `warm` or `cool` at random.
void FacadeWindows(Chunks& warm, Chunks& cool, engine::Vector3 centre, engine::Vector3 size,
                   float facing, float lit, Dice& dice);

}  // namespace content::track
