/*
 * Covers work that is requested now and carried out by later frames: switching scenes and loading
 * resources. Scenes and assets are registered as builder functions under a name; a load request
 * names one, and World::Frame eventually runs the builder and reports the result. Components log
 * their waking and destruction in g_events, which shows the order in which old objects go and new
 * ones come. The tests therefore look once before the deciding frame and once after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

// Logs the name of the object it sits on, so one list can follow objects of several scenes.
struct Named : Component {
    void Awake() override { g_events.push_back("awake " + Name()); }
    void OnDestroy() override { g_events.push_back("destroy " + Name()); }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_events.clear();
        // Registering runs nothing; the object is created when the scene is loaded.
        SceneRegistry::Register("One", [] { GameObject::Create("InOne")->AddComponent<Named>(); });
        SceneRegistry::Register("Two", [] { GameObject::Create("InTwo")->AddComponent<Named>(); });
    }
    // The registrations above are this world's and go with it.
    World world;
};

TEST_F(SceneTest, LoadReplacesEverythingExceptSurvivorsAtTheEndOfTheFrame) {
    std::vector<std::string> changed;
    SceneManager::ActiveSceneChanged().Subscribe([&](std::string n) { changed.push_back(n); });
    SceneManager::LoadScene("One");
    EXPECT_EQ(GameObject::Find("InOne"), nullptr);  // nothing happens before the frame ends
    world.Frame(1.0 / 60);
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Named>();
    // Keeper was created while "One" was active and would go with it without this call.
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("Two");
    world.Frame(1.0 / 60);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_EQ(GameObject::Find("InOne"), nullptr);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(changed, (std::vector<std::string>{"One", "Two"}));
    // InOne is destroyed before InTwo wakes, so the two scenes do not overlap. Keeper has no
    // destroy entry.
    EXPECT_EQ(g_events, (std::vector<std::string>{"awake InOne", "awake Keeper", "destroy InOne",
                                                  "awake InTwo"}));
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
    LogCapture capture;
    SceneManager::LoadScene("One");
    world.Frame(1.0 / 60);
    SceneManager::LoadScene("DemoGlobalMap");
    EXPECT_EQ(SceneManager::LoadSceneAsync("DemoGlobalMap"), nullptr);
    world.Frames(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    // Two messages: one from LoadScene, one from LoadSceneAsync, which also returns null.
    EXPECT_EQ(capture.Count("'DemoGlobalMap' is not in the build"), 2u);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndHoldsActivationBack) {
    auto op = SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    // Has to be set before the load is ready, otherwise the scene would switch by itself.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        world.Frame(1.0 / 60);
        progress.push_back(op->progress);
    }
    EXPECT_LT(progress[0], progress[1]);
    // Index 2 is the third frame. Progress rests there through the sixth, until activation is
    // allowed.
    EXPECT_EQ(progress[2], 0.9f);  // exactly: callers compare with 0.9
    EXPECT_EQ(progress[5], 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("InTwo"), nullptr);
    op->allowSceneActivation = true;
    world.Frame(1.0 / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
}

TEST_F(SceneTest, AsyncResourcesArriveInRequestOrderSomeFramesLaterOnTheGameThread) {
    int built = 0;
    Resources::Register("Prefabs/Box", [&] {
        // Counts builds: the asynchronous load and the later Load of the same path must share one,
        // hence the 1 at the end.
        ++built;
        auto prefab = std::make_shared<Prefab>();
        prefab->build = [](GameObject& root) {
            GameObject::Create("Lid", root.transform())->AddComponent<Named>();
        };
        return prefab;
    });
    std::vector<std::string> arrived;
    LogCapture capture;
    auto first = Resources::LoadAsync(
        "Prefabs/Box", [&](std::shared_ptr<Asset> a) { arrived.push_back(a ? a->name : "none"); });
    Resources::LoadAsync("Prefabs/Missing", [&](std::shared_ptr<Asset> a) {
        arrived.push_back(a ? a->name : "none");
    });
    // Stops one frame short, so the next frame must deliver both results.
    world.Frames(Resources::kAsyncLoadFrames - 1);
    EXPECT_TRUE(arrived.empty());
    EXPECT_FALSE(first->isDone);
    world.Frame(1.0 / 60);
    // A missing asset still calls back, in its turn, with null. "Box" is the last part of the
    // path; the builder sets no name.
    EXPECT_EQ(arrived, (std::vector<std::string>{"Box", "none"}));
    EXPECT_TRUE(capture.Contains("Prefabs/Missing"));

    auto prefab = Resources::Load<Prefab>("Prefabs/Box");
    // Runs the prefab's build function on a new root object, which wakes Lid.
    GameObject* copy = Instantiate(*prefab, Vector3{1, 2, 3}, Quaternion::Identity());
    EXPECT_EQ(copy->Name(), "Box");
    EXPECT_EQ(copy->transform()->Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"awake Lid"}));
    EXPECT_EQ(built, 1);
}

}  // namespace
