/*
 * Builds the mixer's group tree once, on the first call to GameMixer, and finds groups in it by
 * full path.
 */
#include "content/game_mixer.h"

#include <string>
#include <string_view>

#include "app/button_sounds.h"
#include "engine/audio/audio_mixer.h"

namespace content {

static_assert(std::string_view(kUiGroup) == ButtonSounds::kMixerGroup,
              "the clicks find the group the mixer makes for them");

engine::AudioMixer& GameMixer() {
    static engine::AudioMixer& mixer = []() -> engine::AudioMixer& {
        static engine::AudioMixer m("GameMixer");
        // Made first, because the exposed volume and the other two groups hang from it.
        engine::AudioMixerGroup* master = m.AddGroup(kMasterGroup);
        m.ExposeParameter(kMasterVolume, 0.0f, master);
        m.AddGroup(kSfxGroup, master);
        m.AddGroup(kUiGroup, master);
        return m;
    }();
    return mixer;
}

engine::AudioMixerGroup* GameMixerGroup(const char* name) {
    const std::string path = std::string(kMasterGroup) + "/" + name;
    for (engine::AudioMixerGroup* group : GameMixer().FindMatchingGroups(path)) {
        // The search may match more than one group, so the whole path is compared: "SFX" has to be
        // "Master/SFX".
        if (group->Path() == path) return group;
    }
    return nullptr;
}

}  // namespace content
