// The notice of a missing sound device: shown once, for a while, only when
// the window has tried a device and found none; never in a run that has no
// device by design.

#include <gtest/gtest.h>

#include <optional>

#include "app/sound_control_notice.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using Device = engine::AudioEngine::Device;

// World and audio engine are optionals so that SetUp and TearDown control their lifetimes: the
// engine is built on the world and is therefore destroyed first.
class SoundNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.emplace();
        audio.emplace(*world);
        world->BeginConstruction();
        notice = engine::GameObject::Create("SoundNoticeCanvas")->AddComponent<SoundNotice>();
        panel = engine::GameObject::Create("noticePanel");
        panel->transform()->SetParent(notice->transform());
        // Set before construction ends, so the notice has its panel before any frame runs.
        notice->noticePanel = panel;
        world->EndConstruction();
    }
    void TearDown() override {
        audio.reset();
        world.reset();
    }
    void Run(double seconds) {
        // Advances in steps of 0.05 s, so Run(0.1) gives two frames.
        for (double t = 0.0; t < seconds; t += 0.05) world->Frame(0.05);
    }

    std::optional<engine::World> world;
    std::optional<engine::AudioEngine> audio;
    SoundNotice* notice = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(SoundNoticeTest, AMissingDeviceIsToldOnceForAFewSeconds) {
    Run(1.0);
    EXPECT_FALSE(panel->activeSelf()) << "a run without a device by design is not told";
    EXPECT_FALSE(SoundNotice::SoundUnavailable());

    audio->SetDevice(Device::Missing);
    Run(0.1);
    EXPECT_TRUE(SoundNotice::SoundUnavailable());
    EXPECT_TRUE(panel->activeSelf());
    // With the 0.1 s already run, this stops 0.4 s before the display time is over; the next full
    // second crosses the end.
    Run(SoundNotice::kShowSeconds - 0.5);
    EXPECT_TRUE(panel->activeSelf());
    Run(1.0);
    EXPECT_FALSE(panel->activeSelf());
    // The device is still missing here, so only having told it before keeps the panel hidden.
    Run(SoundNotice::kShowSeconds * 2);
    EXPECT_FALSE(panel->activeSelf()) << "told once, not again and again";
}

TEST_F(SoundNoticeTest, AnOpenDeviceIsNotWorthANotice) {
    // The device is set before the first frame, so the notice never sees another state.
    audio->SetDevice(Device::Open);
    Run(1.0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(SoundNotice::SoundUnavailable());
}

}  // namespace
