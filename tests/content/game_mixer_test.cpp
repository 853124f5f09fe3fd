// The game's mixer: the sound button's master level reaches every group a
// sound of the game is routed to, so muting silences the car, the race cues
// and the clicks alike.

#include "content/game_mixer.h"

#include <gtest/gtest.h>

#include "app/button_sounds.h"
#include "engine/audio/audio_mixer.h"

namespace {

TEST(GameMixer, TheMasterLevelIsTheLevelOfEveryGroupTheGameUses) {
    engine::AudioMixer& mixer = content::GameMixer();
    // As the drivetrain and the click sounds look their groups up.
    engine::AudioMixerGroup* sfx = mixer.FindMatchingGroups(content::kSfxGroup).front();
    engine::AudioMixerGroup* ui = mixer.FindMatchingGroups(ButtonSounds::kMixerGroup).front();
    EXPECT_EQ(sfx, content::GameMixerGroup(content::kSfxGroup));
    EXPECT_EQ(ui, content::GameMixerGroup(content::kUiGroup));
    EXPECT_EQ(content::GameMixerGroup("Nothing"), nullptr);

    for (engine::AudioMixerGroup* group : {sfx, ui}) {
        ASSERT_TRUE(mixer.SetFloat(content::kMasterVolume, engine::AudioMixer::kSilenceDecibels));
        EXPECT_EQ(group->Gain(), 0.0f) << group->Path();
        ASSERT_TRUE(mixer.SetFloat(content::kMasterVolume, 0.0f));
        EXPECT_FLOAT_EQ(group->Gain(), 1.0f) << group->Path();
    }
    float level = -1.0f;
    ASSERT_TRUE(mixer.GetFloat(content::kMasterVolume, level));
    EXPECT_EQ(level, 0.0f);
}

}  // namespace
