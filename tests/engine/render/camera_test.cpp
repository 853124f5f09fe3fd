/*
 * Checks the maths between world and screen: matrices against the transforms they are built from,
 * then a camera's projection against points whose pixels can be worked out by hand. Screen size is
 * set before projecting, since pixel results depend on it.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/matrix4x4.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Matrix4x4Test, AgreesWithTransformsAndInverts) {
    World world;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    parent->transform()->SetPosition({1, 2, 3});
    parent->transform()->SetEulerAngles({10, 70, -30});
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetLocalPosition({0.5f, -1, 4});
    child->transform()->SetLocalEulerAngles({-45, 5, 90});
    const Matrix4x4 m = LocalToWorldMatrix(*child->transform());
    const Vector3 p{0.3f, -0.7f, 1.1f};
    ExpectNear(m.MultiplyPoint3x4(p), child->transform()->TransformPoint(p));
    // Going through the matrix and back must return the point, which covers rotation, scale and
    // translation of both parent and child at once.
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    const Quaternion q = Quaternion::Euler(20, -50, 75);
    ExpectNear(Matrix4x4::Rotate(q).MultiplyVector({1, 2, 3}), q * Vector3{1, 2, 3});
}

TEST(CameraTest, ProjectsLikeAPinholeAndNamesTheMainCamera) {
    World world;
    Screen::SetSize(800, 600);
    GameObject* a = GameObject::Create("A");
    auto* first = a->AddComponent<Camera>();
    GameObject* b = GameObject::Create("B");
    auto* tagged = b->AddComponent<Camera>();
    b->tag = Camera::kMainCameraTag;
    // The tag wins over creation order. Once the tagged camera is disabled, the untagged one that
    // is still enabled takes its place.
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);

    first->fieldOfView = 90.0f;
    first->transform()->SetPosition({0, 1, -10});
    // Straight ahead lands in the middle; 90 degrees vertical means a point as
    // high above the axis as it is deep sits on the top edge.
    ExpectNear(first->WorldToScreenPoint({0, 1, 0}), {400, 300, 10});
    // The point is 10 up and 10 deep, so 45 degrees, half the field of view. That is the full half
    // height: 300 + 300 = 600, with y growing upwards.
    ExpectNear(first->WorldToScreenPoint({0, 11, 0}), {400, 600, 10});
    // Left-handed: +X is to the right on screen.
    EXPECT_GT(first->WorldToScreenPoint({1, 1, 0}).x, 400.0f);
    // Looking back along -Z mirrors it.
    first->transform()->SetEulerAngles({0, 180, 0});
    EXPECT_LT(first->WorldToScreenPoint({1, 1, -20}).x, 400.0f);
    // Depth is signed: the turned camera at z = -10 has this point 10 behind it, so callers can
    // tell it from one in front.
    EXPECT_NEAR(first->WorldToScreenPoint({0, 1, 0}).z, -10.0f, 1e-3f);
}

}  // namespace
