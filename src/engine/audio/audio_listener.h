#pragma once
// The ears of the scene, usually on the camera. The first enabled listener
// of a world is the one that hears; with none, nothing is heard.
//
// The listener volume and pause are global, as the game's settings use them:
// they apply to every world and stay as set until set again.

#include "engine/core/component.h"

namespace engine {

class AudioEngine;

class AudioListener final : public Component {
  public:
    // Scales everything heard, 0..1.
    static float Volume();
    static void SetVolume(float volume);
    // While paused, sources keep their place and nothing is heard.
    static bool Pause();
    static void SetPause(bool paused);

    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "AudioListener"; }

  private:
    friend class AudioEngine;
    AudioEngine* engine_ = nullptr;  // set while registered
};

}  // namespace engine
