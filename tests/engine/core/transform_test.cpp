/*
 * Checks the transform hierarchy: how local values combine into world values, and that stored
 * world values stay right after any of the changes tried here. The reference is ChainPose, which
 * recomputes a world pose from local values alone, walking up the parents; Forest supplies two
 * small trees to change, and ExpectCacheMatchesChain compares the two results for each transform.
 * Separate tests cover Euler angles, stored rotations and drivers, which supply a pose at the
 * moment it is needed. Transforms belong to the current World, so a World has to be created before
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Allows eps per component, for results that went through sines, cosines and products; exact
// comparison is left to the cache tests.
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
    // Undoes position, rotation and scale together, so the child's world position leads back to
    // its local (0, 0, 1).
    ExpectNear(parent->InverseTransformPoint(child->Position()), {0, 0, 1});

    child->SetParent(nullptr);  // keeps the world pose
    ExpectNear(child->Position(), {12, 0, 0});
    // The parent's scale of 2 moves into the child's own scale, which was 1, so its size in the
    // world stays the same.
    ExpectNear(child->LocalScale(), {2, 2, 2});
    EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST(TransformTest, EulerAnglesRoundTripInDegrees) {
    // The angles are chosen to come back as they went in: none is negative and X stays away from
    // 90 degrees, where several angle triples describe one rotation. 350 has to return as 350, not
    // as -10.
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{350, 5, 0}}) {
        Quaternion q = Quaternion::Euler(e);
        ExpectNear(q.EulerAngles(), e, 1e-3f);
    }
}

TEST(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    World world;
    Transform* cam = GameObject::Create("Cam")->transform();
    cam->SetPosition({0, 5, -10});
    // The target has the same X and Y and a larger Z, so the direction is exactly +Z; the next
    // target differs in X alone and gives +X.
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
    // Changing the parent has to re-evaluate activity, since O's own flag remains on.
    o->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(hidden->transform()->Find("O"), o->transform());
}

// World values composed from the local ones up the whole chain, the way every
// read did before transforms kept them: the cache must give exactly these.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    // The product of the scales component by component; it takes no account of rotations between
    // the levels.
    Vector3 scale;
};

// Recurses to the root, where local and world values are the same, and composes on the way back:
// scale the local position, rotate it, then add the parent's position. With a parent at (10, 0,
// 0), turned 90 degrees about Y and scaled by 2, the local (0, 0, 1) becomes (0, 0, 2), then (2,
// 0, 0), then (12, 0, 0). Another order of these steps would give a different point.
Pose ChainPose(const Transform* t) {
    if (!t->Parent()) return {t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
    const Pose p = ChainPose(t->Parent());
    return {p.position + p.rotation * Vector3::Scale(p.scale, t->LocalPosition()),
            p.rotation * t->LocalRotation(), Vector3::Scale(p.scale, t->LocalScale())};
}

// A small forest: Root > Arm > Hand > Finger, and a second tree Other > Twig.
struct Forest {
    // Creates its objects in the current World, so that World has to exist first.
    Forest() {
        root = GameObject::Create("Root")->transform();
        arm = GameObject::Create("Arm", root)->transform();
        hand = GameObject::Create("Hand", arm)->transform();
        finger = GameObject::Create("Finger", hand)->transform();
        other = GameObject::Create("Other")->transform();
        twig = GameObject::Create("Twig", other)->transform();
        root->SetLocalPosition({1, 2, 3});
        root->SetLocalEulerAngles({0, 30, 0});
        arm->SetLocalPosition({0, 1, 0});
        // Unequal factors per axis, with a rotated hand below, make a wrong order of scaling and
        // rotating visible.
        arm->SetLocalScale({2, 1, 0.5f});
        hand->SetLocalPosition({0.5f, 0, 2});
        hand->SetLocalEulerAngles({10, 0, 45});
        finger->SetLocalPosition({0, 0, 0.25f});
        other->SetLocalPosition({-4, 0, 7});
        other->SetLocalEulerAngles({0, -90, 20});
        twig->SetLocalPosition({1, 1, 1});
    }
    // Lists the transforms as they were built. After a change of parents this is no longer parent
    // before child, which does no harm because ChainPose walks up from each one separately.
    std::vector<Transform*> All() const { return {root, arm, hand, finger, other, twig}; }
    // Plain pointers that own nothing: they dangle once their object is destroyed, and All() must
    // not be used with such a member.
    Transform *root, *arm, *hand, *finger, *other, *twig;
};

// Compares without tolerance. Floating-point products depend on how they are grouped, so
// rearranging the formula in ChainPose can fail this check even where the mathematics is the same.
void ExpectCacheMatchesChain(const Forest& f, const std::string& step) {
    for (Transform* t : f.All()) {
        const Pose chain = ChainPose(t);
        const std::string where = step + ": " + t->gameObject()->Name();
        EXPECT_EQ(t->Position(), chain.position) << where;
        EXPECT_EQ(t->Rotation(), chain.rotation) << where;
        EXPECT_EQ(t->LossyScale(), chain.scale) << where;
    }
}

TEST(TransformTest, CachedWorldValuesEqualTheChainAfterEveryKindOfChange) {
    using Change = std::function<void(Forest&)>;
    // The changes build on one another and are applied in this order to a single forest; moving or
    // removing an entry changes the hierarchy that the later ones find.
    const std::vector<std::pair<std::string, Change>> changes = {
        {"root local position",
         [](Forest& f) {
             f.root->SetLocalPosition({5, -1, 2});
         }},
        {"root local rotation",
         [](Forest& f) { f.root->SetLocalRotation(Quaternion::Euler(15, 60, 5)); }},
        {"arm local scale",
         [](Forest& f) {
             f.arm->SetLocalScale({1, 3, 1});
         }},
        {"arm local euler angles",
         [](Forest& f) {
             f.arm->SetLocalEulerAngles({0, 0, 90});
         }},
        {"hand world position",
         [](Forest& f) {
             f.hand->SetPosition({9, 9, 9});
         }},
        {"hand world rotation",
         [](Forest& f) { f.hand->SetRotation(Quaternion::Euler(0, 180, 0)); }},
        {"arm euler angles",
         [](Forest& f) {
             f.arm->SetEulerAngles({30, 0, 0});
         }},
        {"hand rotate",
         [](Forest& f) {
             f.hand->Rotate({0, 45, 0});
         }},
        {"arm translate",
         [](Forest& f) {
             f.arm->Translate({0, 0, -3});
         }},
        {"hand look at",
         [](Forest& f) {
             f.hand->LookAt(Vector3{0, 10, 0});
         }},
        {"hand to the other tree, world pose kept",
         [](Forest& f) { f.hand->SetParent(f.twig, true); }},
        {"hand back, local pose kept", [](Forest& f) { f.hand->SetParent(f.arm, false); }},
        {"arm made a root", [](Forest& f) { f.arm->SetParent(nullptr); }},
        {"root under the finger's old grandparent",
         [](Forest& f) { f.root->SetParent(f.hand, false); }},
        {"other tree under the finger", [](Forest& f) { f.other->SetParent(f.finger); }},
        {"root moved after all that",
         [](Forest& f) {
             // Arm is the top by now: Arm > Hand, with Root and Finger below Hand, then Finger >
             // Other > Twig. This one move therefore makes the world values of all six transforms
             // out of date.
             f.arm->SetLocalPosition({0, -2, 0});
         }},
    };
    World world;
    Forest forest;
    // Checks the starting state and also fills the caches, so that the first change already has
    // old values to invalidate.
    ExpectCacheMatchesChain(forest, "built");
    for (const auto& [name, change] : changes) {
        change(forest);  // every cache was read just before: a stale one shows
        ExpectCacheMatchesChain(forest, name);
    }
}

// Rotations are stored normalised, bit for bit as Normalized() gives them,
// whether or not they were unit already.
TEST(TransformTest, RotationsAreStoredExactlyAsTheirNormalisedForm) {
    // Unit, nearly unit and clearly non-unit inputs. {0, 0, 0, 2} has length 2 and becomes the
    // identity; {1, 2, 3, 4} has to be divided by the square root of 30; cos(2.9) is about -0.97
    // and brings in a negative w.
    const Quaternion cases[] = {
        Quaternion::Identity(),
        {std::sin(0.3f), 0.0f, 0.0f, std::cos(0.3f)},
        {std::sin(2.9f), 0.0f, 0.0f, std::cos(2.9f)},
        Quaternion::Euler(15, 60, 5),
        {0.0f, 0.0f, 0.0f, 2.0f},
        {1.0f, 2.0f, 3.0f, 4.0f},
        {0.0f, 0.0f, 0.0f, 1e-12f},  // no length: identity
    };
    World world;
    Transform* t = GameObject::Create("T")->transform();
    for (const Quaternion& q : cases) {
        t->SetLocalRotation(q);
        EXPECT_EQ(t->LocalRotation(), q.Normalized()) << q.x << " " << q.w;
        // T has no parent, so the world rotation passes through to the local one without a product
        // that could round it.
        t->SetRotation(q);
        EXPECT_EQ(t->Rotation(), q.Normalized()) << q.x << " " << q.w;
    }
}

TEST(TransformTest, ChildrenOfADestroyedParentKeepTheirWorldValuesFresh) {
    World world;
    Forest forest;
    ExpectCacheMatchesChain(forest, "built");
    // Moves twig out of the other tree first, so destroying that tree's root leaves it alive.
    forest.twig->SetParent(forest.finger);
    GameObject* other = forest.other->gameObject();
    DestroyImmediate(other);
    // One change on twig itself and one at the far end of its new chain, Root > Arm > Hand >
    // Finger > Twig; both have to reach its world values.
    forest.twig->SetLocalPosition({3, 0, 0});
    forest.root->SetLocalPosition({0, 0, 0});
    // Names the five survivors by hand because All() would include other, which no longer exists.
    for (Transform* t : {forest.root, forest.arm, forest.hand, forest.finger, forest.twig}) {
        const Pose chain = ChainPose(t);
        EXPECT_EQ(t->Position(), chain.position) << t->gameObject()->Name();
        EXPECT_EQ(t->Rotation(), chain.rotation) << t->gameObject()->Name();
    }
}

}  // namespace

namespace {

// Counts its calls and poses its transform at a position it is handed.
struct CountingDriver final : TransformDriver {
    // Read when the pose is taken, not when DriveLater is called, so the test may set it at any
    // time before the read.
    Vector3 next;
    int calls = 0;
    void DriveTransform(Transform& t) override {
        ++calls;
        // Calls a setter of the very transform being driven. The count of one call per read holds
        // only if this does not start the driver again.
        t.SetLocalPosition(next);
    }
};

// A driven transform is posed once per DriveLater, and only when something
// reads it, itself or below it, or changes it: a change made after the pose
// fell due is kept, as if the pose had been set when it fell due.
TEST(TransformTest, ADriverPosesItsTransformOnlyWhenItIsReadOrChanged) {
    World world;
    Transform* root = GameObject::Create("Root")->transform();
    Transform* driven = GameObject::Create("Driven", root)->transform();
    Transform* child = GameObject::Create("Child", driven)->transform();
    // An offset that the child's read subtracts again, so that its result can be compared with the
    // driven position.
    child->SetLocalPosition({0, 1, 0});
    root->SetPosition({10, 0, 0});
    // Declared after the World and so destroyed before it. The transform is given just its
    // address, which SetDriver(nullptr) takes back before the test ends.
    CountingDriver driver;
    driven->SetDriver(&driver);

    using Read = std::function<Vector3()>;
    const std::vector<std::pair<const char*, Read>> reads = {
        {"local position", [&] { return driven->LocalPosition(); }},
        {"world position", [&] { return driven->Position(); }},
        {"child's world position", [&] { return child->Position() - Vector3(0, 1, 0); }},
        {"point through it", [&] { return driven->TransformPoint({}); }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        const int before = driver.calls;
        // Grows with the call count, so each round expects a new position and a pose left over
        // from the round before would show.
        driver.next = {1.0f + static_cast<float>(before), 0, 0};
        driven->DriveLater();
        root->SetPosition({20, 0, 0});  // other transforms change freely
        EXPECT_EQ(driver.calls, before);
        const Vector3 seen = read();
        EXPECT_EQ(driver.calls, before + 1);
        // The local position leaves out root's 20. With next at (2, 0, 0), a local read gives (2,
        // 0, 0) and a world read (22, 0, 0).
        const Vector3 expected =
            name == std::string("local position") ? driver.next : Vector3(20, 0, 0) + driver.next;
        ExpectNear(seen, expected);
        read();
        EXPECT_EQ(driver.calls, before + 1);  // once per DriveLater
    }

    driver.next = {5, 0, 0};
    driven->DriveLater();
    // The due pose (5, 0, 0) must not overwrite this value at the following read.
    driven->SetLocalPosition({7, 0, 0});
    ExpectNear(driven->LocalPosition(), {7, 0, 0});

    // Unset, a due pose is taken first; then DriveLater does nothing.
    driver.next = {3, 0, 0};
    driven->DriveLater();
    // No read happened since DriveLater, so the (3, 0, 0) below can come from nothing but this
    // call taking the pose before it lets go of the driver.
    driven->SetDriver(nullptr);
    ExpectNear(driven->LocalPosition(), {3, 0, 0});
    const int calls = driver.calls;
    driven->DriveLater();
    driven->LocalPosition();
    EXPECT_EQ(driver.calls, calls);
}

}  // namespace
