#include "content/race/tracks/track_kit.h"

#include <gtest/gtest.h>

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

}  // namespace
