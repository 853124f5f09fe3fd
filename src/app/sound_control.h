#pragma once
// The audio side of the game's two sound switches. The master mute's state
// lives in DataManager and "SoundMuted"; the listener switch's in
// "SOUND_STATE". This component lets DataManager reach the mixer's master
// level and applies the stored listener switch when the game starts, so a
// player who switched the sound off does not hear it after a restart.

#include "engine/core/component.h"

class SoundControl : public engine::Component {
  public:
    // Gives DataManager its way into the mixer; installing again is harmless.
    static void InstallMasterVolumeAccess();
    // Listener volume 1 when "SOUND_STATE" says on (or is absent), else 0.
    static void ApplyListenerSwitch();

    void Awake() override;
    const char* TypeName() const override { return "SoundControl"; }
};
