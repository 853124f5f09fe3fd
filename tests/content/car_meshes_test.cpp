#include "content/cars/car_meshes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "content/cars/car_family.h"
#include "content/cars/car_models.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace {

std::size_t Triangles(const Mesh& mesh) { return mesh.triangles().size() / 3; }

bool HasColour(const Mesh& mesh, Color colour) {
    for (const Color& c : mesh.colors()) {
        if (c == colour) return true;
    }
    return false;
}

TEST(CarMeshes, EveryFamilyIsAModestMeshTheSizeOfItsSilhouette) {
    for (const content::CarFamily& family : content::CarFamilies()) {
        SCOPED_TRACE(std::string(family.name));
        const content::CarSilhouette& s = family.body;
        const float radius = family.drivetrain.wheelRadius;
        const Color paint{0.2f, 0.4f, 0.6f};
        const content::CarMeshes m = content::BuildCarMeshes("Test", s, radius, paint);
        ASSERT_TRUE(m.body && m.headLamps && m.tailLamps && m.wheel && m.brakeBlock);

        const Bounds b = m.body->bounds();
        EXPECT_NEAR(b.size().z, s.length, 0.05f);
        EXPECT_NEAR(b.size().x, s.width, 0.05f);
        EXPECT_GE(b.max().y, s.roofHeight - 0.01f);
        EXPECT_LE(b.max().y, s.roofHeight + 0.6f);  // a tall wing at most
        EXPECT_GE(b.min().y, 0.0f);                 // nothing under the road
        EXPECT_TRUE(HasColour(*m.body, paint));

        // The wheel reaches the road and spins visibly: its rim alternates two colours.
        EXPECT_NEAR(m.wheel->bounds().size().y, 2.0f * radius, 1e-3f);
        std::set<std::tuple<float, float, float>> rim;
        for (const Color& c : m.wheel->colors()) rim.insert({c.r, c.g, c.b});
        EXPECT_GE(rim.size(), 3u);  // tyre and two rim shades

        const std::size_t whole = Triangles(*m.body) + Triangles(*m.headLamps) +
                                  Triangles(*m.tailLamps) +
                                  4 * (Triangles(*m.wheel) + Triangles(*m.brakeBlock));
        // Smooth enough for highlights to run over the panels, small enough
        // that two cars and a street stay within the race's frame figures.
        EXPECT_LE(whole, 3600u);
        EXPECT_GE(Triangles(*m.body), 400u);
        // Few enough corners for the window to draw the body in one batch
        // with the car's other small meshes, not in a draw call of its own.
        EXPECT_LE(m.body->vertexCount(), 1500u);
        // Every vertex has a unit normal.
        ASSERT_EQ(m.body->normals().size(), m.body->vertexCount());
        for (const Vector3& n : m.body->normals()) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-3f);
    }
}

// A hatch and a supercar must not be mistaken for each other.
TEST(CarMeshes, FamiliesDifferInTheirOutline) {
    const content::CarFamily* hatch = content::FindCarFamily("HotHatch");
    const content::CarFamily* wedge = content::FindCarFamily("SupercarWedge");
    ASSERT_TRUE(hatch && wedge);
    const Bounds h =
        content::BuildCarMeshes("H", hatch->body, 0.32f, Color::White()).body->bounds();
    const Bounds w =
        content::BuildCarMeshes("W", wedge->body, 0.35f, Color::White()).body->bounds();
    EXPECT_LT(h.size().z, w.size().z - 0.5f);
    // The wedge sits lower even with its wing standing up behind the roof.
    EXPECT_LT(w.max().y, h.max().y - 0.15f);
}

class CarPrefabTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::Clear();
        content::RegisterCarModels();
    }
    void TearDown() override { Resources::Clear(); }

    GameObject* Spawn(const std::string& id) {
        auto prefab = Resources::Load<Prefab>("Prefabs/Cars/" + id);
        return prefab ? Instantiate(*prefab) : nullptr;
    }
    static const Mesh* MeshOf(const GameObject* object) {
        const auto* filter = object ? object->GetComponent<MeshFilter>() : nullptr;
        return filter ? filter->mesh.get() : nullptr;
    }

    LogCapture quiet;  // a player car asks for engine sounds this test has no need of
    World world;
};

TEST_F(CarPrefabTest, APrefabShowsItsBodyGlowingLampsAndFourWheels) {
    GameObject* car = Spawn("Eclipse");
    ASSERT_NE(car, nullptr);
    const std::string root = car->Name() + "/";
    ASSERT_NE(MeshOf(world.Find(root + "Body")), nullptr);
    for (const char* lamps : {"HeadLamps", "TailLamps"}) {
        GameObject* object = world.Find(root + lamps);
        ASSERT_NE(MeshOf(object), nullptr) << lamps;
        const Color glow = object->GetComponent<MeshRenderer>()->material()->emissiveColor;
        EXPECT_GT(glow.r, 0.5f) << lamps;
    }
    const Color tail =
        world.Find(root + "TailLamps")->GetComponent<MeshRenderer>()->material()->emissiveColor;
    EXPECT_GT(tail.r, 4.0f * tail.g);  // red at the back
    for (const char* wheel : {"WheelFLMesh", "WheelFRMesh", "WheelRLMesh", "WheelRRMesh"}) {
        EXPECT_NE(MeshOf(world.Find(root + wheel)), nullptr) << wheel;
    }
    // Each copy lights its own lamps: a brake light on one car is not on all.
    GameObject* other = Spawn("Eclipse");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(world.Find(root + "TailLamps")->GetComponent<MeshRenderer>()->material(),
              other->transform()
                  ->Find("TailLamps")
                  ->gameObject()
                  ->GetComponent<MeshRenderer>()
                  ->material());
}

// "ColorN" is the paint: the four colours of one opponent car share a body.
TEST_F(CarPrefabTest, OpponentColoursShareTheBodyAndDifferInPaint) {
    std::set<std::tuple<float, float, float>> paints;
    const Mesh* first = nullptr;
    for (int k = 1; k <= 4; ++k) {
        const std::string id = "Tier2_Car4_Color" + std::to_string(k);
        const content::CarModel* model = content::FindCarModel(id);
        ASSERT_NE(model, nullptr) << id;
        paints.insert({model->paint.r, model->paint.g, model->paint.b});
        GameObject* car = Spawn(id);
        ASSERT_NE(car, nullptr) << id;
        const Mesh* body = MeshOf(world.Find(car->Name() + "/Body"));
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(HasColour(*body, model->paint));
        if (!first) first = body;
        EXPECT_EQ(body->vertexCount(), first->vertexCount());
        EXPECT_NEAR(body->bounds().size().z, first->bounds().size().z, 1e-4f);
    }
    EXPECT_EQ(paints.size(), 4u);
}

}  // namespace

namespace {

// Siblings of one family wear the same silhouette; their paint, lamps,
// wheels or trim must still tell every one of them apart.
TEST(CarMeshes, CatalogueSiblingsDifferInLook) {
    std::set<std::tuple<std::string, std::size_t, std::size_t, std::size_t, std::size_t, float,
                        float, float>>
        seen;
    for (const content::CarModel& model : content::CarModels()) {
        if (model.carType != ZK_DragCarController::CarType::Player) continue;
        ASSERT_NE(model.family, nullptr) << model.id;
        const content::CarMeshes m =
            content::BuildCarMeshes(model.id, model.family->body,
                                    model.family->drivetrain.wheelRadius, model.paint, model.style);
        const auto look =
            std::make_tuple(std::string(model.family->name), m.body->vertexCount(),
                            m.headLamps->vertexCount(), m.tailLamps->vertexCount(),
                            m.wheel->vertexCount(), model.paint.r, model.paint.g, model.paint.b);
        EXPECT_TRUE(seen.insert(look).second) << model.id << " looks like a sibling";
    }
}

}  // namespace
