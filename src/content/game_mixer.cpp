/*
 * Builds the mixer on the first call, with its volume parameter and group already set up, and
 * returns that same object afterwards.
 */
#include "content/game_mixer.h"

#include "engine/audio/audio_mixer.h"

namespace content {

engine::AudioMixer& GameMixer() {
    static engine::AudioMixer& mixer = []() -> engine::AudioMixer& {
        static engine::AudioMixer m("GameMixer");
        m.ExposeParameter(kMasterVolume, 0.0f);
        m.AddGroup(kSfxGroup);
        return m;
    }();
    return mixer;
}

}  // namespace content
