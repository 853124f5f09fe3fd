#pragma once
// The settings panel: shown from the top strip's settings button, with the
// sound button whose icon follows the master mute or the listener switch.
// Where the game has no sound device the icon shows the sound off and the
// caption says the sound is unavailable, whatever the switches hold.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class XLocalize;

class SettingsUI : public engine::Component {
  public:
    engine::Ref<engine::Image> SoundImage;
    std::shared_ptr<engine::Sprite> SoundOnSprite;
    std::shared_ptr<engine::Sprite> SoundOffSprite;
    engine::Ref<engine::GameObject> SettingsPanel;
    // The sound button's caption; may be missing.
    engine::Ref<XLocalize> SoundCaption;
    static constexpr const char* kUnavailableKey = "sound.unavailable";

    void ShowSettings();
    void ButtonBackClickHandler();
    void HideSettings();

    // The master mute (DataManager, "SoundMuted").
    void ChangeAudioStatus();
    void ChangeAudioSprite();
    // The listener switch ("SOUND_STATE").
    void ButtonSoundClickHandler();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "SettingsUI"; }

  private:
    void ShowSoundSprite(bool soundOn);
    bool subscribed_ = false;
};
