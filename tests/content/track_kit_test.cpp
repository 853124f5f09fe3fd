#include "content/race/tracks/track_kit.h"

#include <gtest/gtest.h>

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
    std::vector<Vector3> cameras;
    for (float x : {track::kRoadLeft, track::kRoadCentre, track::kRoadRight}) {
        for (float y : {track::kLowestEye, 3.2f, 300.0f}) {
            for (float z : {-200.0f, 0.0f, 200.0f, 800.0f}) cameras.push_back({x, y, z});
        }
    }
    return cameras;
}

TEST(TrackKit, BoxesKeepEverySideACameraOnTheRoadCanFaceAndNoOther) {
    struct Case {
        const char* what;
        Vector3 centre, size;
    };
    const float right = track::kRoadRight, left = track::kRoadLeft;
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
        for (Transform* child : root->transform()->Children()) {
            const Mesh& mesh = *child->gameObject()->GetComponent<MeshFilter>()->mesh;
            normals.insert(normals.end(), mesh.normals().begin(), mesh.normals().end());
        }
        for (int axis = 0; axis < 3; ++axis) {
            for (float sign : {-1.0f, 1.0f}) {
                Vector3 normal;
                (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) = sign;
                const Vector3 onSide =
                    c.centre +
                    Vector3{normal.x * c.size.x, normal.y * c.size.y, normal.z * c.size.z} * 0.5f;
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

TEST(TrackKit, ARowOfBoxesIsPaintedInTurnAndClosedOnlyAtItsEnds) {
    World world;
    world.BeginConstruction();
    GameObject* root = GameObject::Create("Track");
    track::Chunks chunks;
    const Color amber{0.8f, 0.5f, 0.1f}, dark{0.1f, 0.1f, 0.1f};
    // Across the stretches the camera culls apart, as a barrier along the
    // strip is.
    const int count = 40;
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
            const Vector3 a = mesh.positions()[triangles[t]];
            const Vector3 n = mesh.normals()[triangles[t]];
            const Color c = mesh.colors()[triangles[t]];
            if (std::abs(n.z) > 0.99f) ends.push_back(a.z);
            // Which box of the row the triangle's middle lies in (a little
            // inside it, for the ends).
            const Vector3 m =
                (a + mesh.positions()[triangles[t + 1]] + mesh.positions()[triangles[t + 2]]) *
                (1.0f / 3.0f);
            const float z = m.z - n.z * 0.01f;
            const int box = static_cast<int>(std::floor((z - first + length / 2) / length));
            ASSERT_GE(box, 0);
            ASSERT_LT(box, count);
            EXPECT_EQ(c, box % 2 == 0 ? amber : dark) << "box " << box;
            ++painted[box % 2];
        }
    }
    EXPECT_GT(painted[0], 0);
    EXPECT_GT(painted[1], 0);
    // Two triangles at each end of the row, none where boxes meet.
    ASSERT_EQ(ends.size(), 4u);
    for (float z : ends) {
        EXPECT_TRUE(std::abs(z - (first - length / 2)) < 1e-3f ||
                    std::abs(z - (first + length * (count - 0.5f))) < 1e-3f)
            << z;
    }
}

}  // namespace
