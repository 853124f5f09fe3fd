// The game's scenes heard headless, with the audio engine attached as the
// launcher attaches it: every scene with sound has one listener, on its
// camera; the race's sounds follow the countdown, the throttle and the
// shifts, and fall away after the line.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/game_mixer.h"
#include "content/sound_effects_race.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "harness/headless_game.h"
#include "launcher/race_commands.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/game_play_controller.h"

namespace {

using State = ZK_GamePlayController::RaceState;
constexpr double kFrame = 1.0 / 60.0;

// The mix pulled every frame, as the sound device pulls it, so one-shots
// play out and end.
class Speaker : public engine::EngineSystem {
  public:
    explicit Speaker(engine::AudioEngine& audio) : audio_(audio) {}
    void FrameEnd(double seconds) override {
        audio_.Render(buffer_.data(),
                      std::min(kMaxFrames, static_cast<int>(seconds * audio_.sampleRate())));
    }

  private:
    static constexpr int kMaxFrames = 4800;
    engine::AudioEngine& audio_;
    std::vector<float> buffer_ = std::vector<float>(2 * kMaxFrames);
};

class RaceSoundsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        content::RegisterGameContent();
        launcher::RegisterRaceCommands();
    }
    void SetUp() override {
        game.emplace("race-sounds-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        world = &game->world();
        audio.emplace(*world);
        speaker.emplace(*audio);
        world->AddSystem(&*speaker);
        game->Boot();
        driver.emplace(*world, out);
    }
    void TearDown() override {
        driver.reset();
        world->RemoveSystem(&*speaker);
        speaker.reset();
        audio.reset();
        game.reset();
    }

    bool Load(const std::string& scene) {
        return driver->RunLine("load-scene " + scene) && driver->RunLine("wait-scene " + scene);
    }
    ZK_GamePlayController* WaitForLine() {
        for (int i = 0; i < 240; ++i) {
            world->Frame(kFrame);
            ZK_GamePlayController* race = ZK_GamePlayController::Instance();
            if (race && race->State() == State::Line) return race;
        }
        return nullptr;
    }
    void HoldGas() {
        engine::GameObject* gas = engine::GameObject::Find("Gas");
        ASSERT_NE(gas, nullptr);
        const engine::Vector2 at =
            gas->GetComponent<engine::RectTransform>()->ScreenRect().center();
        engine::Input::QueuePointerDown(at.x, at.y);
    }

    std::optional<harness::HeadlessGame> game;
    std::optional<engine::AudioEngine> audio;
    std::optional<Speaker> speaker;
    engine::World* world = nullptr;
    std::ostringstream out;
    std::optional<engine::ScriptDriver> driver;
};

TEST_F(RaceSoundsTest, EverySceneWithSoundHearsThroughItsCamera) {
    for (const char* scene :
         {"ZK_Garage", "ZK_City_Night", "ZK_MCP_Night", "ZK_MCP_Night_2", "ZK_DesertTrack"}) {
        ASSERT_TRUE(Load(scene)) << scene << ": " << out.str();
        world->Frames(2, kFrame);
        std::vector<engine::AudioListener*> ears;
        for (engine::AudioListener* l : engine::FindObjectsOfType<engine::AudioListener>()) {
            if (l->IsActiveAndEnabled()) ears.push_back(l);
        }
        ASSERT_EQ(ears.size(), 1u) << scene;
        EXPECT_NE(ears[0]->gameObject()->GetComponent<engine::Camera>(), nullptr) << scene;
        EXPECT_EQ(ears[0]->gameObject()->tag, engine::Camera::kMainCameraTag) << scene;
    }
}

// Every press of the race screen's buttons clicks, and a race leaves
// nothing behind on the buttons kept across scenes (notices, dialogs).
TEST_F(RaceSoundsTest, TheRaceScreensButtonsClickAndKeptOnesAreLeftAlone) {
    engine::GameObject* dialog = engine::GameObject::Create("KeptDialog");
    engine::DontDestroyOnLoad(dialog);
    auto* kept = dialog->AddComponent<engine::Button>();
    const std::size_t keptHandlers = kept->onClick.SubscriberCount();
    for (int race = 0; race < 2; ++race) {
        ASSERT_TRUE(Load("ZK_City_Night"));
        ASSERT_NE(WaitForLine(), nullptr);
    }
    EXPECT_EQ(kept->onClick.SubscriberCount(), keptHandlers);

    auto* sounds = engine::FindObjectOfType<content::RaceSounds>();
    engine::AudioSource* cues = sounds->gameObject()->GetComponent<engine::AudioSource>();
    engine::GameObject* restart = engine::GameObject::Find("Restart");
    ASSERT_NE(restart, nullptr);
    EXPECT_FALSE(cues->isPlaying());
    restart->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_TRUE(cues->isPlaying());
}

TEST_F(RaceSoundsTest, TheCountdownBeepsTheThrottleLoadsAndTheShiftsCutIt) {
    ASSERT_TRUE(Load("ZK_City_Night"));
    ZK_GamePlayController* race = WaitForLine();
    ASSERT_NE(race, nullptr);
    auto* sounds = engine::FindObjectOfType<content::RaceSounds>();
    ASSERT_NE(sounds, nullptr);
    // The cue source is the first of the three the race's sounds make.
    engine::AudioSource* cues = sounds->gameObject()->GetComponent<engine::AudioSource>();
    ASSERT_NE(cues, nullptr);
    world->Frames(30, kFrame);
    EXPECT_LT(sounds->Load(), 0.2f) << "idling on the line";

    // One beep for each of 3, 2, 1 and Go: a cue starts in each second.
    HoldGas();
    int beeps = 0;
    bool playing = false;
    while (race->State() != State::Racing && beeps < 10) {
        world->Frame(kFrame);
        // The launch's own verdict blips in the frame the race starts.
        const bool now = cues->isPlaying() && race->State() == State::Countdown;
        if (now && !playing) ++beeps;
        playing = now;
    }
    EXPECT_EQ(beeps, 4);
    EXPECT_GT(sounds->Load(), 0.5f) << "revved on the line";

    world->RunFor(1.0, kFrame);
    ZK_DragCarController* car = race->Player();
    ASSERT_NE(car, nullptr);
    EXPECT_GT(sounds->Load(), 0.95f) << "full power once launched";
    EXPECT_GT(sounds->Boost(), 0.2f) << "boost builds under load";
    world->RunFor(1.5, kFrame);
    const float boost = sounds->Boost();
    world->Frames(1, kFrame);
    car->controls.shiftUp = true;
    world->Frames(3, kFrame);
    EXPECT_LT(sounds->Load(), 0.5f) << "the power is off for the shift";
    EXPECT_LT(sounds->Boost(), boost) << "the shift lets the boost go";
    EXPECT_TRUE(cues->isPlaying()) << "the gearbox is heard";
    world->RunFor(0.5, kFrame);
    EXPECT_GT(sounds->Load(), 0.95f) << "and the power is back";

    // The nitro's hiss goes through the mixer with the rest, so the mute
    // silences it too.
    car->NitroLevel = 0;
    car->controls.nitro = true;
    world->Frames(2, kFrame);
    ASSERT_NE(race->nitroSound, nullptr);
    EXPECT_TRUE(race->nitroSound->isPlaying());
    EXPECT_EQ(race->nitroSound->outputAudioMixerGroup, content::GameMixerGroup(content::kSfxGroup));

    // Past the line the engine runs down and goes quiet, though the result
    // screen stops the game's clock.
    ASSERT_TRUE(driver->RunLine("drive perfect 60")) << out.str();
    ASSERT_EQ(race->State(), State::Finished);
    world->RunFor(content::RaceSounds::kRunDownSeconds + 0.2, kFrame);
    for (engine::AudioSource* s : sounds->gameObject()->GetComponents<engine::AudioSource>()) {
        if (s->loop) {
            EXPECT_EQ(s->volume(), 0.0f);
        }
    }
}

}  // namespace
