#pragma once
// Plays UI click sounds; each button's click passes the clip it wants.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class ButtonSounds : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> audioSource;

    // Once, over whatever is still playing; nothing without a clip or source.
    void PlaySound(std::shared_ptr<engine::AudioClip> clip);

    void Start() override;
    const char* TypeName() const override { return "ButtonSounds"; }
};
