/*
 * Lets test components append the names of their callbacks to one shared log, then compares that
 * log with an exact list, so both missing and surplus calls show. Each test has a current World,
 * on which the static engine calls such as GameObject::Create and Find act without being handed
 * it. Control passes from the test to World::Frame, from there into the component callbacks, and
 * back through the log. Many tests clear the log half way, so that a list holds just the step
 * being examined. Frame lengths matter: 0.02 s is one physics step, while a first frame of 1/60 s
 * has none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Global, so it outlives the fixture's World, whose teardown can still log OnDisable and OnDestroy
// after a test body has ended.
std::vector<std::string> g_calls;

// Logs every callback it overrides as tag plus name; the tag tells several instances apart in one
// list.
class Recorder : public Component {
  public:
    // AddComponent passes its arguments on to this constructor, so AddComponent<Recorder>("B")
    // logs "B.Awake", and no argument gives "R.Awake".
    explicit Recorder(std::string tag = "R") : tag_(std::move(tag)) {}
    void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(tag_ + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }
    void OnApplicationFocus(bool f) override {
        g_calls.push_back(tag_ + (f ? ".Focus" : ".Unfocus"));
    }
    std::string tag_;
};

// The World member is built before SetUp runs and is the current one for the whole test body.
class LifecycleTest : public ::testing::Test {
  protected:
    // Drops what the teardown of the previous test's World may have logged; without this the exact
    // lists would depend on test order.
    void SetUp() override { g_calls.clear(); }
    World world;
};

TEST_F(LifecycleTest, AddComponentAwakesAndEnablesDuringTheCallThenStartsBeforeFirstStep) {
    GameObject* o = GameObject::Create("A");
    o->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    // Leaves Awake and OnEnable out of the next list, which also proves that the frame does not
    // repeat them.
    g_calls.clear();
    // 0.02 s: exactly one physics step, so the whole frame order shows once.
    world.Frame(0.02);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
}

// The frame passes skip callbacks a class leaves at the empty default; every
// way of declaring one must still be called.
struct UpdatesThroughItsBase : Recorder {
    // Declares no callback itself: all of them come from Recorder, so looking at this class alone
    // would find nothing to call.
    UpdatesThroughItsBase() : Recorder("Base") {}
};
class UpdatesPrivately : public Component {
  public:
    // Points at the same log, so these entries interleave with those of the other components and
    // their order can be checked.
    std::vector<std::string>* calls = &g_calls;

  private:
    // Access is checked against the type a call is made through, so a virtual call through
    // Component still reaches these private overrides.
    void FixedUpdate() override { calls->push_back("Private.FixedUpdate"); }
    void Update() override { calls->push_back("Private.Update"); }
    void LateUpdate() override { calls->push_back("Private.LateUpdate"); }
};
// Has nothing to do with Component but declares an Update of the same name and signature.
struct OtherUpdate {
    virtual ~OtherUpdate() = default;
    virtual void Update() {}
};
// The single Update overrides the one in each base. It must still run when called through
// Component, although the name exists in two bases.
struct UpdatesThroughTwoBases : Component, OtherUpdate {
    void Update() override { g_calls.push_back("Two.Update"); }
};
struct Plain : Component {};
// Overrides one callback, so it must appear in the LateUpdate pass and in no other.
struct OnlyLate : Component {
    void LateUpdate() override { g_calls.push_back("Late.LateUpdate"); }
};

TEST_F(LifecycleTest, EveryDeclaredFrameCallbackIsCalledAndOnlyThose) {
    GameObject* o = GameObject::Create("A");
    o->AddComponent<UpdatesThroughItsBase>();
    o->AddComponent<UpdatesPrivately>();
    o->AddComponent<UpdatesThroughTwoBases>();
    o->AddComponent<OnlyLate>();
    o->AddComponent<Plain>();  // nothing to call, nothing breaks
    // Removes the Awake and OnEnable entries that UpdatesThroughItsBase logged while being added.
    g_calls.clear();
    world.Frame(0.02);
    // One pass finishes for all components before the next begins, and within a pass they run in
    // the order they were added. Two has no FixedUpdate entry and Late has nothing but LateUpdate,
    // because those classes override no more.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Base.Start", "Base.FixedUpdate",
                                                 "Private.FixedUpdate", "Base.Update",
                                                 "Private.Update", "Two.Update", "Base.LateUpdate",
                                                 "Private.LateUpdate", "Late.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsOnInactiveObjectsWakeWhenActivated) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    // Switched off before the component is added, so the child is inactive through its parent
    // alone while its own flag stays true.
    parent->SetActive(false);
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    world.Frame(0.02);
    EXPECT_TRUE(g_calls.empty());
    // Both held-back callbacks arrive inside this call; no frame is needed.
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
}

TEST_F(LifecycleTest, EnableDisableCallbacksFollowComponentAndObject) {
    GameObject* o = GameObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    // Uses up Start, so that a later R.Start could come from nothing but the re-enabling.
    world.Frame(1.0 / 60);
    g_calls.clear();
    r->SetEnabled(false);
    r->SetEnabled(false);  // no second callback
    o->SetActive(false);   // already disabled: nothing
    r->SetEnabled(true);   // object inactive: nothing yet
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R.OnDisable"}));
    // OnEnable needs an enabled component on an active object. The component's flag was set two
    // calls earlier, so this call completes the pair.
    o->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R.OnDisable", "R.OnEnable"}));
    g_calls.clear();
    world.Frame(1.0 / 60);
    // Start ran before the first frame; enabling again does not repeat it.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "R.Start"), 0);
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNeitherEnabledNorStarted) {
    // Holds Awake and OnEnable back until EndConstruction. Without it AddComponent would log
    // R.OnEnable before SetEnabled(false) could take effect.
    world.BeginConstruction();
    GameObject* o = GameObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    r->SetEnabled(false);
    world.EndConstruction();
    world.Frame(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R.Awake"}));
}

TEST_F(LifecycleTest, ConstructionWakesEverythingAfterTheBuilderSetFields) {
    // Reports from Awake what it can see at that moment: its own field and an object created after
    // it.
    struct Reader : Component {
        int* seen;
        int value = 0;
        explicit Reader(int* s) : seen(s) {}
        void Awake() override {
            *seen = value;
            // "Second" is created after this component was added, so "found" means that no Awake
            // ran before the whole construction was finished.
            g_calls.push_back(GameObject::Find("Second") ? "found" : "missing");
        }
    };
    // Neither the field's default 0 nor the 42 set below, so the value tells apart Awake not run,
    // run too early and run in time.
    int seen = -1;
    world.BeginConstruction();
    auto* reader = GameObject::Create("First")->AddComponent<Reader>(&seen);
    reader->value = 42;  // as a scene editor would set it
    GameObject::Create("Second");
    EXPECT_EQ(seen, -1);
    world.EndConstruction();
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"found"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndReferencesGoEmpty) {
    GameObject* o = GameObject::Create("A");
    GameObject* child = GameObject::Create("B", o->transform());
    auto* r = o->AddComponent<Recorder>("A");
    child->AddComponent<Recorder>("B");
    // One reference each to the object, its component and its child: destroying the object has to
    // empty all three, though Destroy names just the first.
    Ref<GameObject> ref(o);
    Ref<Recorder> compRef(r);
    Ref<GameObject> childRef(child);
    // Gets Start out of the way. It also leaves 1/60 s on the clock, so the next frame reaches
    // 2/60 s, about 0.033 s, and contains one physics step, hence the single FixedUpdate per
    // component below.
    world.Frame(1.0 / 60);
    g_calls.clear();

    Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    world.Frame(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    // Both still ran in the frame A was destroyed in; then both went.
    std::vector<std::string> expected{
        "A.FixedUpdate", "B.FixedUpdate", "A.Update",    "B.Update",    "A.LateUpdate",
        "B.LateUpdate",  "A.OnDisable",   "B.OnDisable", "A.OnDestroy", "B.OnDestroy"};
    // The teardown goes through the tree twice: OnDisable for parent and child first, then
    // OnDestroy for both. A component being destroyed can therefore count on the others having
    // been disabled already.
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, DestroyImmediateActsNowAndDestroyingInAwakeStopsEverythingElse) {
    GameObject* o = GameObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    // Removes the component alone; its object stays usable, as the GetComponent call below relies
    // on.
    DestroyImmediate(r);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);

    // Asks for its own object's destruction in the first callback it gets. Each later callback
    // would leave an entry, so an empty log proves that none ran.
    struct SelfDestroying : Component {
        void Awake() override { Destroy(gameObject()); }
        void OnEnable() override { g_calls.push_back("enabled"); }
        void Start() override { g_calls.push_back("started"); }
        void Update() override { g_calls.push_back("updated"); }
    };
    g_calls.clear();
    // Held in a Ref because the object is gone after the frame, when a plain pointer could no
    // longer be tested.
    Ref<GameObject> doomed(GameObject::Create("Doomed"));
    doomed->AddComponent<SelfDestroying>();
    world.Frame(0.02);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsInTheNextPhaseNotMidPass) {
    // Adds a component while the Update pass is running, once; the flag keeps the second frame
    // from adding another.
    struct Spawner : Component {
        void Update() override {
            if (!spawned) {
                spawned = true;
                gameObject()->AddComponent<Recorder>("New");
            }
        }
        bool spawned = false;
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    world.Frame(1.0 / 60);  // no physics step in this first frame
    // Awake and OnEnable come within AddComponent, but neither the running Update pass nor the
    // LateUpdate pass that still follows in this frame calls the new component.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"New.Awake", "New.OnEnable"}));
    g_calls.clear();
    // Game time goes from 1/60 s to 2/60 s and passes 0.02 s, so this frame has one physics step
    // and Start must come before it.
    world.Frame(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"New.Start", "New.FixedUpdate", "New.Update",
                                                 "New.LateUpdate"}));
}

TEST_F(LifecycleTest, FindsByNamePathAndType) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    GameObject* label = GameObject::Create("Label", panel->transform());
    label->AddComponent<Recorder>();
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Label"), label);
    EXPECT_EQ(GameObject::Find("Label"), label);
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), label->GetComponent<Recorder>());
    // The search upwards begins with the object itself: label has its own Transform and gets that
    // one, not panel's.
    EXPECT_EQ(label->GetComponentInParent<Transform>(), label->transform());
    // Hides label through its parent while label's own flag stays true, so the searches below have
    // to judge by the whole hierarchy.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Label"), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    // The argument true includes inactive objects, here and in GetComponentInChildren.
    EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(canvas->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(world.FindIncludingInactive("Canvas/Panel/Label"), label);
}

// A search that found nothing is remembered; each way a match can appear
// afterwards must still be found.
TEST_F(LifecycleTest, ATypeSearchThatFoundNothingFindsWhatAppearsLater) {
    // One way for a match to appear: arrange builds a world without an active match, makeAppear
    // changes that one thing.
    struct Case {
        const char* name;
        std::function<GameObject*()> arrange;  // returns the object that will hold the match
        std::function<void(GameObject*)> makeAppear;
    };
    const std::vector<Case> cases = {
        {"added", [] { return GameObject::Create("Holder"); },
         [](GameObject* o) { o->AddComponent<Recorder>(); }},
        {"activated",
         [] {
             GameObject* o = GameObject::Create("Holder");
             // Added while the object is active, so the component has already woken; the later
             // activation merely enables it again.
             o->AddComponent<Recorder>();
             o->SetActive(false);
             return o;
         },
         [](GameObject* o) { o->SetActive(true); }},
        {"moved out of an inactive parent",
         [] {
             GameObject* parent = GameObject::Create("Off");
             parent->SetActive(false);
             // The new object's own flag is on; it is inactive through "Off" alone, so a change of
             // parent is enough to make it findable.
             GameObject* o = GameObject::Create("Holder", parent->transform());
             o->AddComponent<Recorder>();
             return o;
         },
         [](GameObject* o) { o->transform()->SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Becomes the current World for this round and goes at its end, so no "Holder" of an
        // earlier case can be found.
        World fresh;
        GameObject* holder = c.arrange();
        EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
        EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);  // the remembered answer
        c.makeAppear(holder);
        EXPECT_EQ(FindObjectOfType<Recorder>(), holder->GetComponent<Recorder>());
    }
    // Destroying leaves nothing to find, at once.
    World fresh;
    Recorder* only = GameObject::Create("Holder")->AddComponent<Recorder>();
    EXPECT_EQ(FindObjectOfType<Recorder>(), only);
    // No frame runs before the next search, so a remembered match has to be dropped during this
    // call.
    DestroyImmediate(only->gameObject());
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, FocusReachesActiveComponentsOnly) {
    GameObject::Create("A")->AddComponent<Recorder>("A");
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>("B");
    b->SetActive(false);
    // Also removes the B.OnDisable that the deactivation logged.
    g_calls.clear();
    // Delivered during the call, without a frame in between.
    world.SetApplicationFocus(false);
    world.SetApplicationFocus(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Unfocus", "A.Focus"}));
}

TEST_F(LifecycleTest, WorldTeardownRunsOnDestroy) {
    {
        // Takes over as the current World, so the object below belongs to it and not to the
        // fixture's.
        World inner;
        GameObject::Create("A")->AddComponent<Recorder>();
        g_calls.clear();
    }
    // No frame ran, so Start never came, yet a component that was woken and enabled still gets
    // both closing callbacks.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R.OnDisable", "R.OnDestroy"}));
    // The end of the inner World makes the previous one current again; later engine calls would
    // otherwise have no valid World to act on.
    EXPECT_EQ(&World::Current(), &world);
}

}  // namespace
