#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, HierarchyComposesPositionRotationAndScale) {
    World world;
    Transform* parent = GameObject::Create("P")->transform();
    Transform* child = GameObject::Create("C", parent)->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({0, 0, 1});
    // +Z turned 90 degrees about Y points along +X; scaled by 2.
    ExpectNear(child->Position(), {12, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(parent->InverseTransformPoint(child->Position()), {0, 0, 1});

    child->SetParent(nullptr);  // keeps the world pose
    ExpectNear(child->Position(), {12, 0, 0});
    ExpectNear(child->LocalScale(), {2, 2, 2});
    EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST(TransformTest, EulerAnglesRoundTripInDegrees) {
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{350, 5, 0}}) {
        Quaternion q = Quaternion::Euler(e);
        ExpectNear(q.EulerAngles(), e, 1e-3f);
    }
}

TEST(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    World world;
    Transform* cam = GameObject::Create("Cam")->transform();
    cam->SetPosition({0, 5, -10});
    cam->LookAt(Vector3{0, 5, 10});
    ExpectNear(cam->Forward(), {0, 0, 1});
    cam->LookAt(Vector3{10, 5, -10});
    ExpectNear(cam->Forward(), {1, 0, 0});
    ExpectNear(cam->Up(), {0, 1, 0});
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    World world;
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* o = GameObject::Create("O");
    o->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(hidden->transform()->Find("O"), o->transform());
}

}  // namespace
