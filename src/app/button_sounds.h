#pragma once
// Plays UI click sounds; each button's click passes the clip it wants.
// The clicks go through the game mixer's UI group (found through
// DataManager's mixer when the source has none), so the master mute
// silences them with everything else.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class ButtonSounds : public engine::Component {
  public:
    static constexpr const char* kMixerGroup = "UI";

    engine::Ref<engine::AudioSource> audioSource;

    // Once, over whatever is still playing; nothing without a clip or source.
    void PlaySound(std::shared_ptr<engine::AudioClip> clip);

    void Start() override;
    const char* TypeName() const override { return "ButtonSounds"; }
};
