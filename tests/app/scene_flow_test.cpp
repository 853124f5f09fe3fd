/*
 * Exercises the path from start-up to menu and level with scenes made of small builder functions.
 * A test registers the scenes, starts or loads one, steps frames so that loads and waits take
 * effect, then asks which scene is active and which objects outlived the change. Scene
 * registrations and level events are static and outlast a world, so they are cleared after use.
 * The camera and level loader tests at the end build their own world without the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/camera_settings.h"
#include "app/dont_destroy.h"
#include "app/game_state_manager.h"
#include "app/level_loader.h"
#include "app/load_controller.h"
#include "app/main_thread_queue.h"
#include "app/startup.h"
#include "app/startup_scene_loader.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"

using namespace engine;

namespace {

// "Startup" leaves its marker and the long-lived components; "Menu" brings a
// second copy of each, as a scene holding them would.
void BuildLongLived() {
    // Tests look this object up by name to see that the start-up has run and that its marker
    // outlived later loads.
    GameObject* scene0 = GameObject::Create("Scene0");
    scene0->AddComponent<DontDestroy>();
    GameObject::Create("GameState")->AddComponent<GameStateManager>();
    GameObject::Create("Queue")->AddComponent<MainThreadQueue>();
}

class SceneFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneRegistry::Register("Startup", [] { BuildLongLived(); });
        SceneRegistry::Register("Menu", [] {
            GameObject::Create("MenuRoot")->AddComponent<StartupSceneLoader>();
            GameObject::Create("GameState")->AddComponent<GameStateManager>();
            GameObject::Create("Queue")->AddComponent<MainThreadQueue>();
        });
    }
    void TearDown() override {
        SceneRegistry::Clear();
        // The event is static, and a subscriber in this suite holds a reference to a test's local
        // counter; left subscribed, it would write to a dead variable on the next raise.
        GameStateManager::OnLevelLoading.Clear();
    }
    World world;
};

TEST_F(SceneFlowTest, SceneOpenedWithoutStartupGoesThroughStartupFirst) {
    world.StartWithScene("Menu");
    world.Frame(1.0 / 60);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Startup");
    EXPECT_NE(GameObject::Find("Scene0"), nullptr);
    // Once the start-up has run, the menu stays.
    SceneManager::LoadScene("Menu");
    // The first frame opens the menu; the second gives its StartupSceneLoader a chance to send the
    // game back again, which it must not do.
    world.Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(SceneFlowTest, SecondLongLivedCopiesDestroyThemselvesAndTheFirstKeepsSubscribers) {
    world.StartWithScene("Startup");
    world.Frame(1.0 / 60);
    GameStateManager* first = GameStateManager::instance;
    MainThreadQueue* firstQueue = MainThreadQueue::instance;
    int loading = 0;
    GameStateManager::OnLevelLoading.Subscribe([&] { ++loading; });
    SceneManager::LoadScene("Menu");
    world.Frames(2);
    EXPECT_EQ(GameStateManager::instance, first);
    EXPECT_EQ(MainThreadQueue::instance, firstQueue);
    // Counting the components shows that the second copies are really gone, not just passed over
    // by the instance pointers.
    EXPECT_EQ(FindObjectsOfType<GameStateManager>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<MainThreadQueue>().size(), 1u);
    GameStateManager::OnLevelLoading.Raise();
    // Exactly one call: the subscription made before the load survives it and is not doubled by
    // the second copy.
    EXPECT_EQ(loading, 1);
}

TEST_F(SceneFlowTest, QueuedActionsRunOnePerFrameInOrderAndNeedALiveQueue) {
    MainThreadQueue::Enqueue([] { FAIL() << "no queue yet: must be dropped"; });
    world.StartWithScene("Startup");
    // The scene is already set to start, but the queue does not live until a frame has run, so
    // this action is lost as well.
    MainThreadQueue::Enqueue([] { FAIL() << "before the first frame: must be dropped"; });
    world.Frame(1.0 / 60);
    std::vector<int> ran;
    // The number is captured by value, since the loop variable is gone by the time the actions
    // run; the list is captured by reference and outlives all three.
    for (int i = 1; i <= 3; ++i) MainThreadQueue::Enqueue([&ran, i] { ran.push_back(i); });
    world.Frame(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    world.Frames(2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(SceneFlowTest, LoadControllerLogsTheMissingSceneAndDoesNothingElse) {
    world.StartWithScene("Startup");
    GameObject::Create("Loader")->AddComponent<LoadController>();
    LogCapture capture;
    // Long enough for the controller to have tried its load, which then shows only as a log line.
    world.RunFor(3.2);
    EXPECT_TRUE(capture.Contains("'DemoGlobalMap' is not in the build"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Startup");
    EXPECT_FALSE(world.SceneLoadPending());
}

TEST_F(SceneFlowTest, LoadingBarFillsInAHundredRealTimeWaitsThenOpensTheMenu) {
    SceneRegistry::Register("ZK_Garage", [] { GameObject::Create("Garage"); });
    world.StartWithScene("Startup");
    auto* bar = GameObject::Create("Bar")->AddComponent<Image>();
    GameObject::Create("Loading")->AddComponent<Startup>()->loadingBar = bar;
    Time::SetTimeScale(0.0f);  // real-time waits: a frozen game still loads
    world.Frame(1.0 / 60);
    // One step of a hundred has been made after the first frame.
    EXPECT_NEAR(bar->fillAmount(), 0.01f, 1e-6f);
    int frames = 1;
    // The limit of 500 turns a menu that never opens into a failed test instead of an endless
    // loop.
    while (SceneManager::ActiveSceneName() != "ZK_Garage" && frames < 500) {
        world.Frame(1.0 / 60);
        ++frames;
    }
    // Each wait lasts at least one frame: about a hundred of them.
    EXPECT_GE(frames, 99);
    EXPECT_LE(frames, 102);
    EXPECT_NE(GameObject::Find("Scene0"), nullptr);
}

TEST(CameraSettingsTest, PresetsByQualityName) {
    World world;
    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    struct Case {
        const char* quality;
        float near, other;
    } cases[] = {{"Fastest", 50, 250}, {"Simple", 250, 0}, {"Fantastic", 0, 0}, {"Ultra", 0, 0}};
    for (const Case& c : cases) {
        // Cleared before each case, because the camera is shared and a true left by the previous
        // preset would hide a missing assignment.
        camera->layerCullSpherical = false;
        CameraSettings::SetCullingDistances(camera->gameObject(), c.quality);
        EXPECT_TRUE(camera->layerCullSpherical);
        EXPECT_EQ(camera->layerCullDistances[CameraSettings::kNearLayer], c.near) << c.quality;
        // Layers 0 and 31 stand for those other than the near layer. An unknown name such as Ultra
        // gets zeros throughout, the same as Fantastic.
        EXPECT_EQ(camera->layerCullDistances[0], c.other) << c.quality;
        EXPECT_EQ(camera->layerCullDistances[31], c.other) << c.quality;
    }
}

TEST(LevelLoaderTest, EnumerationValuesNameTheScenes) {
    EXPECT_EQ(SceneName(ZK_Scene::ZK_Garage), "ZK_Garage");
    EXPECT_EQ(SceneName(ZK_Scene::ZK_MCP_Night_2), "ZK_MCP_Night_2");
    World world;
    SceneRegistry::Register("ZK_DesertTrack", [] { GameObject::Create("Desert"); });
    ZK_LevelLoader::LoadLevel(ZK_Scene::ZK_DesertTrack);
    // LoadLevel only requests the scene; it is active after the next frame.
    world.Frame(1.0 / 60);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "ZK_DesertTrack");
    SceneRegistry::Clear();
}

}  // namespace
