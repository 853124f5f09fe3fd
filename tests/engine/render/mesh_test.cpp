/*
 * Checks that a mesh turns down arrays that don't fit its vertices, leaving its data and version
 * as they were, and that built shapes are wound to face outwards. The first test carries one quad
 * through refused, accepted and shrinking edits, so each step relies on the state left by the one
 * before.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/render/mesh_builder.h"

using namespace engine;

namespace {

TEST(MeshTest, RefusesGeometryARendererCouldNotDrawAndCountsVersions) {
    LogCapture log;
    Mesh mesh("Quad");
    mesh.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));
    const auto version = mesh.version();

    EXPECT_FALSE(mesh.SetTriangles({0, 1, 4}));   // past the vertices
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));      // not whole triangles
    EXPECT_FALSE(mesh.SetNormals({{0, 0, -1}}));  // not one per vertex
    // One vertex makes index 1 out of range, so the whole call is refused and the quad's four
    // positions stay.
    EXPECT_FALSE(mesh.Set({{0, 0, 0}}, {}, {}, {0, 0, 1}));
    EXPECT_FALSE(mesh.SetShine({0.5f, 0.5f}));
    EXPECT_EQ(mesh.triangles().size(), 6u);
    EXPECT_EQ(mesh.version(), version) << "a refused change must not trigger a re-upload";

    mesh.SetColors({4, Color::Red()});
    EXPECT_GT(mesh.version(), version);
    EXPECT_TRUE(mesh.SetShine({0.0f, 0.2f, 0.6f, 1.0f}));
    // Shrinking the vertices drops what no longer fits.
    mesh.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // The second triangle used index 3, now past the end; the whole list goes, not just that
    // triangle.
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_TRUE(mesh.colors().empty());
    EXPECT_TRUE(mesh.shine().empty());
    EXPECT_EQ(mesh.bounds(), Bounds::FromMinMax({0, 0, 0}, {1, 1, 0}));
    EXPECT_TRUE(log.Contains("RENDER:"));
}

TEST(MeshBuilderTest, BuiltMeshesFaceOutwardsWithClockwiseFronts) {
    const std::shared_ptr<Mesh> meshes[] = {
        MeshBuilder::Box("Box", {2, 1, 4}),
        MeshBuilder::Cylinder("Wheel", 0.35f, 0.25f, 16),
        MeshBuilder::Plane("Road", 10, 200),
    };
    for (const auto& mesh : meshes) {
        SCOPED_TRACE(mesh->name);
        ASSERT_FALSE(mesh->triangles().empty());
        EXPECT_EQ(mesh->colors().size(), mesh->vertexCount());
        const Vector3 centre = mesh->bounds().center;
        const auto& p = mesh->positions();
        const auto& t = mesh->triangles();
        for (std::size_t i = 0; i < t.size(); i += 3) {
            // The cross product of the edges gives the facing: (0,1,0) x (1,1,0) = (0,0,-1),
            // towards a viewer on the -z side who sees the corners run clockwise.
            const Vector3 face = Vector3::Cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
            const Vector3 mid = (p[t[i]] + p[t[i + 1]] + p[t[i + 2]]) / 3.0f;
            // Convex shapes centred on the origin: every front faces away from the centre.
            EXPECT_GE(Vector3::Dot(face, mid - centre), 0.0f) << "triangle " << i / 3;
            // On the flat plane the check above gives zero whichever way a triangle is wound, so
            // this strict one decides there; it also fails zero-area triangles.
            EXPECT_GT(Vector3::Dot(face, mesh->normals()[t[i]]), 0.0f) << "triangle " << i / 3;
        }
    }
    EXPECT_EQ(meshes[0]->bounds().size(), (Vector3{2, 1, 4}));
    // Extents are half sizes, so the radius shows up in y: the wheel stands upright, its axle
    // level.
    EXPECT_NEAR(meshes[1]->bounds().extents.y, 0.35f, 1e-5f);
}

}  // namespace
