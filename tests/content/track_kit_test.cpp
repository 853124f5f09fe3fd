/*
 * Builds small pieces of track geometry through `track::Chunks` and `track::BuildRoad`, then reads
 * the meshes back and checks that they hold what a camera can see and leave out what it can't.
 * Each test makes its own `World`, fills a root object between `BeginConstruction` and
 * `EndConstruction`, and walks the root's children, since one batch may come back as several
 * meshes. Visibility is worked out again here by plain geometry (plane sides, segments against a
 * box, distances from an eye), so the expected result doesn't lean on the builder's own reasoning.
 */
#include "content/race/tracks/track_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

using namespace engine;
namespace track = content::track;

namespace {

// Where a track's cameras can be: between the road's edges, from the
// lowest eye height up, anywhere along the strip.
std::vector<Vector3> RoadCameras() {
    // Gives 36 points: three across the road, three heights, four along the strip. The 300 m
    // height stands in for a view from far above, so the tops of tall boxes count as faced too.
    std::vector<Vector3> cameras;
    for (float x : {track::kRoadLeft, track::kRoadCentre, track::kRoadRight}) {
        for (float y : {track::kLowestEye, 3.2f, 300.0f}) {
            for (float z : {-200.0f, 0.0f, 200.0f, 800.0f}) cameras.push_back({x, y, z});
        }
    }
    return cameras;
}

// Compares in both directions: a side some camera faces must have a triangle, and a side none
// faces must have none. A missing wall and a wasted one both fail.
TEST(TrackKit, BoxesKeepEverySideACameraOnTheRoadCanFaceAndNoOther) {
    struct Case {
        const char* what;
        Vector3 centre, size;
    };
    const float right = track::kRoadRight, left = track::kRoadLeft;
    // The cases put sides near the limits. The kerb's inner side lies exactly on the road's right
    // edge, the container's underside hangs at 1.3 - 1.25 = 0.05 m, and the boom, from 26.4 m to
    // 27.6 m, is seen from below by the low cameras and from above by the 300 m ones.
    const Case cases[] = {
        {"a tower right of the road", {right + 14.0f, 20.0f, 50.0f}, {20.0f, 40.0f, 16.0f}},
        {"a tower left of the road", {left - 14.0f, 20.0f, 50.0f}, {20.0f, 40.0f, 16.0f}},
        {"a kerb on the right edge", {right + 0.25f, 0.09f, 10.0f}, {0.5f, 0.18f, 40.0f}},
        {"a container just off the ground", {right + 6.0f, 1.3f, 30.0f}, {2.5f, 2.5f, 6.1f}},
        {"a boom over the road", {track::kRoadCentre, 27.0f, 40.0f}, {40.0f, 1.2f, 1.6f}},
        {"a line on the road", {track::kRoadCentre, 0.01f, 20.0f}, {0.16f, 0.02f, 4.0f}},
        {"a cactus arm beside the road", {right + 5.0f, 1.5f, 20.0f}, {0.6f, 0.3f, 0.3f}},
    };
    const std::vector<Vector3> cameras = RoadCameras();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        world.BeginConstruction();
        GameObject* root = GameObject::Create("Track");
        track::Chunks chunks;
        chunks.Box(c.centre, c.size, Color::White());
        chunks.Place("Box", root->transform(), track::Mat("Box", Color::White()));
        world.EndConstruction();
        std::vector<Vector3> normals;
        // `Place` hangs its meshes under the root; the normals of all of them go into one list, so
        // it doesn't matter how the box was split.
        for (Transform* child : root->transform()->Children()) {
            const Mesh& mesh = *child->gameObject()->GetComponent<MeshFilter>()->mesh;
            normals.insert(normals.end(), mesh.normals().begin(), mesh.normals().end());
        }
        for (int axis = 0; axis < 3; ++axis) {
            for (float sign : {-1.0f, 1.0f}) {
                Vector3 normal;
                (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) = sign;
                // The middle of the side: half the size out from the centre along the normal. For
                // the tower right of the road the side towards -x is at right + 14 - 10 = right +
                // 4. A camera at the right edge then gives a dot product of 4, so that side is
                // faced; the opposite one, at right + 24, is not.
                const Vector3 onSide =
                    c.centre +
                    Vector3{normal.x * c.size.x, normal.y * c.size.y, normal.z * c.size.z} * 0.5f;
                // Only the distance to the side's plane counts, so one point per side is enough. A
                // camera lying in the plane gives 0 and doesn't face the side.
                bool faced = false;
                for (const Vector3& camera : cameras) {
                    faced = faced || Vector3::Dot(camera - onSide, normal) > 0.0f;
                }
                bool built = false;
                for (const Vector3& n : normals) built = built || Vector3::Dot(n, normal) > 0.99f;
                EXPECT_EQ(built, faced) << "side " << axis << (sign > 0 ? "+" : "-");
            }
        }
    }
}

// Checks that a row of touching boxes keeps each box's own colour along its length while the walls
// between neighbours are left out.
TEST(TrackKit, ARowOfBoxesIsPaintedInTurnAndClosedOnlyAtItsEnds) {
    World world;
    world.BeginConstruction();
    GameObject* root = GameObject::Create("Track");
    track::Chunks chunks;
    const Color amber{0.8f, 0.5f, 0.1f}, dark{0.1f, 0.1f, 0.1f};
    // Across the stretches the camera culls apart, as a barrier along the
    // strip is.
    const int count = 40;
    // `first` is the centre of the first box, not its edge: the 40 boxes cover z from -31 to 49,
    // with centres from -30 to 48.
    const float first = -30.0f, length = 2.0f;
    chunks.Row({track::kRoadRight + 1.0f, 0.45f, first}, {0.4f, 0.9f, length}, count,
               {amber, dark});
    chunks.Place("Barrier", root->transform(), track::Mat("Barrier", Color::White()));
    world.EndConstruction();
    std::vector<float> ends;
    int painted[2] = {0, 0};
    for (Transform* child : root->transform()->Children()) {
        const Mesh& mesh = *child->gameObject()->GetComponent<MeshFilter>()->mesh;
        const auto& triangles = mesh.triangles();
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
            // Position, normal and colour are read at the triangle's first corner; the normal and
            // colour are taken to hold for the whole triangle.
            const Vector3 a = mesh.positions()[triangles[t]];
            const Vector3 n = mesh.normals()[triangles[t]];
            const Color c = mesh.colors()[triangles[t]];
            // A triangle facing along z belongs to an end wall. One between two boxes would land
            // in this list as well and break the count of four below.
            if (std::abs(n.z) > 0.99f) ends.push_back(a.z);
            // Which box of the row the triangle's middle lies in (a little
            // inside it, for the ends).
            const Vector3 m =
                (a + mesh.positions()[triangles[t + 1]] + mesh.positions()[triangles[t + 2]]) *
                (1.0f / 3.0f);
            // Steps 1 cm back against the normal. The far end lies at z = 49, which would give box
            // (49 + 31) / 2 = 40, one past the last; at 48.99 it gives 39. The near end at -31 is
            // likewise moved into box 0.
            const float z = m.z - n.z * 0.01f;
            // For example z = -28.5 gives (-28.5 + 30 + 1) / 2 = 1.25, so box 1, which is dark.
            const int box = static_cast<int>(std::floor((z - first + length / 2) / length));
            ASSERT_GE(box, 0);
            ASSERT_LT(box, count);
            EXPECT_EQ(c, box % 2 == 0 ? amber : dark) << "box " << box;
            ++painted[box % 2];
        }
    }
    // Without triangles of both colours the checks in the loop could pass by having nothing to
    // look at.
    EXPECT_GT(painted[0], 0);
    EXPECT_GT(painted[1], 0);
    // Two triangles at each end of the row, none where boxes meet.
    ASSERT_EQ(ends.size(), 4u);
    // The ends must lie at -31 and 49, the outer faces of the first and last box, within a
    // millimetre.
    for (float z : ends) {
        EXPECT_TRUE(std::abs(z - (first - length / 2)) < 1e-3f ||
                    std::abs(z - (first + length * (count - 0.5f))) < 1e-3f)
            << z;
    }
}

// Whether the segment from `a` to `b` passes through the box between `lo`
// and `hi` (slab test, shrunk a hair so grazing its faces does not count).
bool Blocked(Vector3 a, Vector3 b, Vector3 lo, Vector3 hi) {
    // `t0` to `t1` is the part of the segment, as a fraction of its length, that lies inside every
    // slab tried so far. Starting from 0 to 1 keeps a box beyond `b` from blocking the view.
    float t0 = 0.0f, t1 = 1.0f;
    const float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int k = 0; k < 3; ++k) {
        const float d = pb[k] - pa[k], inLo = l[k] + 1e-3f, inHi = h[k] - 1e-3f;
        // A segment parallel to this pair of faces would divide by zero. It is between them all
        // the way or not at all, so one end decides.
        if (std::abs(d) < 1e-9f) {
            if (pa[k] < inLo || pa[k] > inHi) return false;
            continue;
        }
        // Where the segment enters and leaves the slab. From 0 to 10 through a slab from 2 to 4
        // this gives about 0.2 and 0.4; run the other way it gives 0.8 and 0.6, so the two are
        // swapped.
        float ta = (inLo - pa[k]) / d, tb = (inHi - pa[k]) / d;
        if (ta > tb) std::swap(ta, tb);
        // Overlaps the intervals of the axes. With 0.2 to 0.4 on one axis and 0.5 to 0.9 on
        // another, `t0` is 0.5 and `t1` 0.4: the segment is never inside both at once and misses
        // the box.
        t0 = std::max(t0, ta), t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Puts a building behind a neighbour, samples the end wall facing the cameras, and demands wall
// wherever a camera can see past the neighbour. Wall that nobody sees is tolerated up to a limit,
// since the builder may cut roughly but must not cut too much.
TEST(TrackKit, ABuildingBehindANeighbourKeepsAllOfItsEndARaceCameraCanSee) {
    // The widest view a race camera has: 56 degrees high on a 21:9 screen,
    // turned 10.5 degrees towards the leader.
    const float pi = 3.14159265f;
    // The aspect ratio scales the tangent, not the angle: tan 28° is about 0.532, times 21 / 9
    // about 1.24, which is a half width of about 51 degrees.
    const float halfWidth = std::atan(std::tan(28.0f * pi / 180.0f) * 21.0f / 9.0f);
    // Sideways reach per metre ahead, about tan 61.6° = 1.85: a point 10 m ahead is in view up to
    // some 18.5 m to the side.
    const float sideways = std::tan(halfWidth + 10.5f * pi / 180.0f);
    struct Case {
        const char* what;
        float side, gap, depth, height, neighbourDepth, neighbourHeight;
    };
    const Case cases[] = {
        {"taller and deeper, right of the road", 1.0f, 2.0f, 18.0f, 50.0f, 13.0f, 30.0f},
        {"taller and deeper, left of the road", -1.0f, 2.0f, 18.0f, 50.0f, 13.0f, 30.0f},
        {"lower and shallower, a wide alley", 1.0f, 5.5f, 14.0f, 20.0f, 19.0f, 60.0f},
        {"a narrow alley on the left", -1.0f, 1.0f, 16.0f, 40.0f, 16.0f, 40.0f},
    };
    const float frontage = track::kRoadWidth / 2 + 6.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        world.BeginConstruction();
        GameObject* root = GameObject::Create("Track");
        track::Chunks chunks;
        const float nearX = track::kRoadCentre + c.side * frontage;
        // Both buildings are 16 m wide along the strip. The neighbour fills z from 100 to 116, and
        // with a gap of 2 the wall under test stands at z = 118.
        const float z0 = 100.0f, width = 16.0f, z = z0 + width + c.gap;
        const Vector3 neighbour{nearX + c.side * c.neighbourDepth / 2, c.neighbourHeight / 2,
                                z0 + width / 2};
        const Vector3 neighbourSize{c.neighbourDepth, c.neighbourHeight, width};
        chunks.Box(neighbour, neighbourSize, Color::White());
        const Vector3 centre{nearX + c.side * c.depth / 2, c.height / 2, z + width / 2};
        // The last argument describes what stands in front of the end towards -z: the alley's
        // width, then the neighbour's depth and height.
        chunks.Box(centre, {c.depth, c.height, width}, Color::White(),
                   {c.gap, c.neighbourDepth, c.neighbourHeight});
        chunks.Place("Towers", root->transform(), track::Mat("Towers", Color::White()));
        world.EndConstruction();
        // The triangles of the end in question, in its plane.
        std::vector<Vector3> end;
        for (Transform* child : root->transform()->Children()) {
            const Mesh& mesh = *child->gameObject()->GetComponent<MeshFilter>()->mesh;
            const auto& tris = mesh.triangles();
            for (std::size_t t = 0; t < tris.size(); t += 3) {
                const Vector3 a = mesh.positions()[tris[t]];
                // The neighbour has an end facing -z as well, but at z = 100, so the plane test
                // keeps it out.
                if (mesh.normals()[tris[t]].z > -0.99f || std::abs(a.z - z) > 1e-3f) continue;
                for (int k = 0; k < 3; ++k) end.push_back(mesh.positions()[tris[t + k]]);
                // Seen from -z, as its normal says.
                const Vector3 n = Vector3::Cross(end[end.size() - 2] - end[end.size() - 3],
                                                 end.back() - end[end.size() - 3]);
                EXPECT_GT(Vector3::Dot(n, {0, 0, -1}), 0.0f);
            }
        }
        // A point is in a triangle when it lies on the same side of all three edges. Either sign
        // is accepted, so the winding doesn't matter here, and a point on an edge counts as
        // covered.
        auto covered = [&](float x, float y) {
            for (std::size_t t = 0; t < end.size(); t += 3) {
                const Vector3 a = end[t], b = end[t + 1], cc = end[t + 2];
                auto edge = [&](Vector3 p, Vector3 q) {
                    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
                };
                const float e0 = edge(a, b), e1 = edge(b, cc), e2 = edge(cc, a);
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) {
                    return true;
                }
            }
            return false;
        };
        const Vector3 nLo = neighbour - neighbourSize * 0.5f,
                      nHi = neighbour + neighbourSize * 0.5f;
        int seen = 0, left = 0;
        const int n = 40;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                // The middle of one cell in a 40 by 40 grid over the whole end, so no sample falls
                // on the wall's outline. On a building 18 m deep the first column lies 0.225 m
                // behind the front.
                const Vector3 p{nearX + c.side * c.depth * (i + 0.5f) / n,
                                c.height * (j + 0.5f) / n, z};
                bool visible = false;
                for (float cx : {track::kRoadLeft, track::kRoadCentre, track::kRoadRight}) {
                    for (float cy : {track::kLowestEye, 3.2f, 6.0f}) {
                        // Moves the eye back from the wall in 25 cm steps and stops at the first
                        // one that sees the point; once seen, the remaining camera positions are
                        // passed over as well.
                        for (float ahead = 0.25f; ahead < 150.0f && !visible; ahead += 0.25f) {
                            const Vector3 eye{cx, cy, z - ahead};
                            // Limits the view sideways only. Points above or below the picture
                            // still count as in view, which makes the test stricter than a real
                            // camera.
                            if (std::abs(p.x - cx) > sideways * ahead) continue;
                            visible = !Blocked(eye, p, nLo, nHi);
                        }
                    }
                }
                const bool built = covered(p.x, p.y);
                if (visible) {
                    ++seen;
                    EXPECT_TRUE(built) << "seen at " << p.x << ", " << p.y;
                }
                // More than 160 of the 1600 samples must have no wall, so building the whole end
                // does not pass.
                if (!built) ++left;
            }
        }
        EXPECT_GT(seen, 0);
        // Behind the neighbour some of it is left out.
        EXPECT_GT(left, n * n / 10);
    }
}

// Looks for the nearest asphalt that belongs to a mesh reaching into the fog and requires it to
// start more than 8 m past the eye.
TEST(TrackKit, TheRoadJustAheadOfTheCarsLiesInMeshesWhollyShortOfTheFog) {
    // The renderer leaves the fog out of an object whose farthest corner is
    // nearer than the fog's start, 30 m out on the city's and the harbour's.
    const float fogStart = 30.0f;
    World world;
    world.BeginConstruction();
    GameObject* root = GameObject::Create("Track");
    // The three colours must differ, since colour is how the loop below tells asphalt from verge
    // and kerb.
    track::Palette palette{};
    palette.asphalt = Color{0.1f, 0.1f, 0.1f};
    palette.verge = Color{0.2f, 0.3f, 0.1f};
    palette.kerb = Color{0.5f, 0.5f, 0.5f};
    track::BuildRoad(root->transform(), palette, true);
    world.EndConstruction();
    for (float carZ : {0.0f, 150.0f, 390.0f}) {
        SCOPED_TRACE(carZ);
        // The race camera rides above and behind the cars.
        const Vector3 eye{track::kRoadCentre, 3.7f, carZ - 5.0f};
        // Stays at this large value, and passes, when no asphalt ahead is in a fogged mesh.
        float nearestFogged = 1e9f;
        for (Transform* child : root->transform()->Children()) {
            const auto* filter = child->gameObject()->GetComponent<MeshFilter>();
            // Children without a mesh have no triangles to judge.
            if (!filter || !filter->mesh) continue;
            const Mesh& mesh = *filter->mesh;
            float farthest = 0.0f;
            for (const Vector3& p : mesh.positions()) {
                // The corners of the mesh's box lie no nearer than this.
                farthest = std::max(farthest, (p - eye).Magnitude());
            }
            const auto& tris = mesh.triangles();
            for (std::size_t t = 0; t < tris.size(); t += 3) {
                if (mesh.colors()[tris[t]] != palette.asphalt) continue;
                const Vector3 a = mesh.positions()[tris[t]];
                if (a.z < eye.z) continue;
                // Measured along the strip from the eye, which rides 5 m behind the cars. With the
                // cars at 150 the eye is at 145, so a fogged triangle whose first corner is at 155
                // gives 10 and passes; one at 150 gives 5 and fails.
                if (farthest >= fogStart) nearestFogged = std::min(nearestFogged, a.z - eye.z);
            }
        }
        // Asphalt the fog has no part of comes in meshes wholly short of it.
        EXPECT_GT(nearestFogged, 8.0f);
    }
}

}  // namespace
