#pragma once
// Tells the player once, in the window, that there is no sound device and so
// no sound: "No sound device found: the game plays without sound". Without
// it a player with a broken or missing card hears nothing and sees nothing
// wrong. The log says it as well (the window's own line).
//
// It sits on an overlay canvas made at start-up that survives every scene,
// watches the world's audio engine, and shows the notice for a few seconds
// of real time the first time the engine reports its device missing. A
// headless run has no device by design and is never told.

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SoundNotice : public engine::Component {
  public:
    static constexpr float kShowSeconds = 6.0f;
    static constexpr const char* kTextKey = "sound.noDevice";

    static SoundNotice* Instance;

    // Set by the scene: the box that appears, and its label.
    engine::GameObject* noticePanel = nullptr;
    engine::Text* noticeText = nullptr;

    // Whether the game's sound reaches a device: false only once the window
    // has tried to open one and failed.
    static bool SoundUnavailable();

    bool Showing() const { return showing_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "SoundNotice"; }

  private:
    float shownFor_ = 0.0f;
    bool told_ = false;
    bool showing_ = false;
    bool isInstance_ = false;
};
