/*
 * Checks that engine state reached through static calls, such as scenes, resources, screen size
 * and log, belongs to the current world. With no world alive those calls work on the start-up
 * defaults, and a new world begins with its own copy of them. The newest ordinary world is
 * current, unless a frame or a World::Scope puts another in its place for a while; a background
 * world becomes current only in those two ways. The tests nest worlds, end them in different
 * orders and run two on separate threads to show that nothing leaks across.
 */
#include "engine/core/engine_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/screen.h"

using namespace engine;

namespace {

// Gives back the base pointer type, which the resource loaders below return; Load<TextAsset> finds
// the concrete type again.
std::shared_ptr<Asset> Text(const char* body) {
    auto text = std::make_shared<TextAsset>();
    text->text = body;
    return text;
}

// Registrations made while no world exists are the start-up set; the tests
// leave the defaults as they found them.
class EngineContextTest : public ::testing::Test {
  protected:
    // A world left alive would take the registrations meant for the defaults, so the test stops
    // here instead.
    void SetUp() override { ASSERT_FALSE(World::HasCurrent()); }
    void TearDown() override {
        // The worlds local to a test body have ended by now, so these calls reach the defaults,
        // which would otherwise carry over into the next test.
        SceneRegistry::Clear();
        Resources::Clear();
        Screen::Reset();
        Log::ClearCaptured();
    }
};

TEST_F(EngineContextTest, WhatAWorldRegistersOrSetsStaysInThatWorld) {
    World first;
    SceneRegistry::Register("Only", [] {});
    Resources::Register("Text/Only", [] { return Text("first"); });
    Screen::SetSize(640, 480);
    Log::Info("TEST: in the first world");
    {
        World second;  // the newest world is the current one
        EXPECT_FALSE(SceneRegistry::Contains("Only"));
        EXPECT_FALSE(Resources::Exists("Text/Only"));
        // The second world takes its size from the defaults, not from the 640 set in the first.
        EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
        EXPECT_TRUE(Log::Captured().empty());
        Screen::SetSize(100, 100);
        SceneRegistry::Register("Second", [] {});
    }
    EXPECT_TRUE(SceneRegistry::Contains("Only"));
    EXPECT_FALSE(SceneRegistry::Contains("Second"));
    // Ending the second world makes the first current again, with its own size untouched by the
    // 100 set in between.
    EXPECT_EQ(Screen::width(), 640);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured().front().text, "TEST: in the first world");
}

TEST_F(EngineContextTest, AFreshWorldStartsWithTheStartUpSetAndNothingElse) {
    // Registered before any world exists, so both entries join the defaults that each later world
    // copies.
    SceneRegistry::Register("Boot", [] { GameObject::Create("Booted"); });
    Resources::Register("Text/Boot", [] { return Text("boot"); });
    {
        World used;
        SceneRegistry::Register("Extra", [] {});
        Resources::Clear();  // clears this world's copy only
        Screen::SetSize(10, 10);
        ASSERT_TRUE(used.StartWithScene("Boot"));
    }
    World fresh;
    EXPECT_TRUE(SceneRegistry::Contains("Boot"));
    EXPECT_FALSE(SceneRegistry::Contains("Extra"));
    auto text = Resources::Load<TextAsset>("Text/Boot");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "boot");
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_EQ(fresh.ActiveSceneName(), "");
    // The scene was built in the used world and its objects went with it; the fresh world knows
    // how to build "Boot" but has not started it.
    EXPECT_EQ(GameObject::Find("Booted"), nullptr);
    EXPECT_EQ(fresh.RunningRoutineCount(), 0u);
}

// Records which world is current during its Update, through the screen width it reads and the
// object it creates. A new object is made each frame, and madeHere points to the latest.
struct Ticker : Component {
    void Update() override {
        ++updates;
        seenWidth = Screen::width();
        madeHere = GameObject::Create("MadeInUpdate");
    }
    int updates = 0;
    int seenWidth = 0;
    GameObject* madeHere = nullptr;
};

// The world running a frame is the current one even when it is not the
// newest; its objects keep to it.
TEST_F(EngineContextTest, TheWorldRunningAFrameIsCurrentForItsComponents) {
    World game;
    // Created while game is the only world, so the ticker belongs to game even after background
    // becomes the newest.
    Ticker* ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
    Screen::SetSize(800, 600);
    World background;
    Screen::SetSize(320, 200);
    // Frame makes game current for its duration, so Update must see 800 and not the 320 just set
    // for background.
    game.Frame(1.0 / 60);
    EXPECT_EQ(ticker->updates, 1);
    EXPECT_EQ(ticker->seenWidth, 800);
    ASSERT_NE(ticker->madeHere, nullptr);
    EXPECT_EQ(&ticker->madeHere->world(), &game);
    EXPECT_EQ(&World::Current(), &background);  // after the frame, the newest again
    EXPECT_EQ(background.Find("MadeInUpdate"), nullptr);
    {
        World::Scope scope(game);
        EXPECT_EQ(Screen::width(), 800);
        EXPECT_EQ(GameObject::Find("MadeInUpdate"), ticker->madeHere);
    }
}

// A race simulated beside the game: made after the game's world, it still
// never takes the game's place; its own frames and a scope reach it.
TEST_F(EngineContextTest, ABackgroundWorldIsReachedOnlyByItsOwnWorkAndScopes) {
    World game;
    Screen::SetSize(800, 600);
    {
        World background(World::kBackground);
        EXPECT_EQ(&World::Current(), &game);
        Ticker* ticker = nullptr;
        {
            // Building a background world does not make it current, so without this scope the
            // scene and the ticker would land in game.
            World::Scope scope(background);
            SceneRegistry::Register("Odds", [] {});
            ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
        }
        EXPECT_EQ(game.Find("Ticker"), nullptr);
        EXPECT_FALSE(SceneRegistry::Contains("Odds"));
        background.Frame(1.0 / 60);
        EXPECT_EQ(ticker->updates, 1);
        // Still the default width: the 800 was set in game, and nothing set a size in the
        // background world.
        EXPECT_EQ(ticker->seenWidth, Screen::kDefaultWidth);
        EXPECT_EQ(&ticker->madeHere->world(), &background);
        EXPECT_EQ(&World::Current(), &game);
    }
    EXPECT_EQ(&World::Current(), &game);
    EXPECT_EQ(Screen::width(), 800);
}

TEST_F(EngineContextTest, AHierarchyDoesNotReachIntoAnotherWorld) {
    LogCapture capture;
    World a;
    Transform* inA = GameObject::Create("InA")->transform();
    World b;
    Transform* inB = GameObject::Create("InB")->transform();
    // The refusal is logged and must leave both sides as they were: no parent here and no child
    // there.
    inB->SetParent(inA);
    EXPECT_EQ(inB->Parent(), nullptr);
    EXPECT_EQ(inA->ChildCount(), 0u);
    EXPECT_TRUE(capture.Contains("cannot join a hierarchy of another world"));
}

// Worlds may end in any order; the current one is always a live one.
TEST_F(EngineContextTest, WorldsMayEndInAnyOrder) {
    auto* older = new World();
    auto* newer = new World();
    // The older world is not the current one, so ending it must not disturb the newer.
    delete older;
    EXPECT_EQ(&World::Current(), newer);
    Screen::SetSize(300, 300);
    delete newer;
    EXPECT_FALSE(World::HasCurrent());
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);  // the defaults were never touched
}

// No other test here uses this part, so its type is first reached inside the two-thread test,
// possibly by both threads at once.
struct FirstReachedOnTwoThreads final : ContextPart {
    explicit FirstReachedOnTwoThreads(const FirstReachedOnTwoThreads* /*defaults*/) {}
};

// What one world saw of the engine state while it ran on its own thread.
struct ThreadRun {
    std::vector<std::uint64_t> ids;
    std::vector<int> widthsSeen;
    // The two flags start with the failing values, so a run that stops early cannot pass the
    // checks.
    bool ownSceneBuilt = false;
    bool otherSceneSeen = true;
    std::vector<std::string> logged;
};

// Holds no expectations of its own: it fills run, and the caller checks it once both worlds are
// done. The world is local, so it is built, run and ended on the calling thread.
void RunWorldOnThisThread(const std::string& own, const std::string& other, int width,
                          ThreadRun& run) {
    World world;
    SceneRegistry::Register(own, [own] { GameObject::Create(own)->AddComponent<Ticker>(); });
    Screen::SetSize(width, width);
    world.StartWithScene(own);
    EngineContext::Current().Part<FirstReachedOnTwoThreads>();
    auto* ticker = world.Find(own)->GetComponent<Ticker>();
    for (int frame = 0; frame < 300; ++frame) {
        world.Frame(1.0 / 60);
        // Read straight after the frame, since the next Update replaces madeHere.
        run.ids.push_back(ticker->madeHere->InstanceId());
        run.widthsSeen.push_back(ticker->seenWidth);
        Log::Info("TEST: " + own);
    }
    run.ownSceneBuilt = world.Find(own) != nullptr;
    run.otherSceneSeen = SceneRegistry::Contains(other);
    for (const auto& line : Log::Captured()) {
        // The prefix keeps the engine's own log lines out of the count of 300.
        if (line.text.starts_with("TEST: ")) run.logged.push_back(line.text);
    }
}

// A race simulated in the background runs a world on a thread of its own
// while the game's world keeps running frames: neither reaches the other's
// state, and object ids stay unique across both.
TEST_F(EngineContextTest, WorldsOnTwoThreadsKeepToThemselves) {
    ThreadRun game;
    ThreadRun background;
    std::thread worker([&] { RunWorldOnThisThread("Background", "Game", 320, background); });
    RunWorldOnThisThread("Game", "Background", 800, game);
    // Has to come before the checks: until the join, the worker may still be writing to
    // background.
    worker.join();

    for (const ThreadRun* run : {&game, &background}) {
        EXPECT_TRUE(run->ownSceneBuilt);
        EXPECT_FALSE(run->otherSceneSeen);
        EXPECT_EQ(run->logged.size(), 300u);
    }
    EXPECT_TRUE(std::all_of(game.widthsSeen.begin(), game.widthsSeen.end(),
                            [](int w) { return w == 800; }));
    EXPECT_TRUE(std::all_of(background.widthsSeen.begin(), background.widthsSeen.end(),
                            [](int w) { return w == 320; }));
    EXPECT_TRUE(std::all_of(game.logged.begin(), game.logged.end(),
                            [](const std::string& t) { return t == "TEST: Game"; }));
    std::set<std::uint64_t> ids(game.ids.begin(), game.ids.end());
    ids.insert(background.ids.begin(), background.ids.end());
    // A set drops duplicates, so an id handed out in both worlds would bring the size below 300 +
    // 300 = 600.
    EXPECT_EQ(ids.size(), game.ids.size() + background.ids.size());
    EXPECT_FALSE(World::HasCurrent());
}

struct Counter final : ContextPart {
    // Keeps the value of the defaults' part in inherited, or -1 when there is none; value itself
    // always starts at 0.
    explicit Counter(const Counter* defaults) : inherited(defaults ? defaults->value : -1) {}
    int value = 0;
    int inherited;
};

TEST_F(EngineContextTest, APartStartsFromTheDefaultsPartOfItsType) {
    // Must be set before the world's own Counter is first made, as inherited is filled only in the
    // constructor.
    EngineContext::Defaults().Part<Counter>().value = 7;
    World world;
    Counter& own = EngineContext::Current().Part<Counter>();
    EXPECT_EQ(own.inherited, 7);
    // Changes the world's part alone: the defaults must still hold 7 afterwards.
    own.value = 99;
    EXPECT_EQ(EngineContext::Defaults().Part<Counter>().value, 7);
    EXPECT_EQ(&EngineContext::Current(), &world.context());
}

}  // namespace
