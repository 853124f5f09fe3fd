/*
 * Hands DataManager two functions that read and write the mixer's master level, and sets the
 * listener volume from the stored switch. Awake does both.
 */
#include "app/sound_control.h"

#include "data/data_manager.h"
#include "data/game_data.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"

namespace {

bool GetMasterVolume(engine::AudioMixer& mixer, float& decibels) {
    return mixer.GetFloat(DataManager::kMasterVolume, decibels);
}

void SetMasterVolume(engine::AudioMixer& mixer, float decibels) {
    mixer.SetFloat(DataManager::kMasterVolume, decibels);
}

}  // namespace

void SoundControl::InstallMasterVolumeAccess() {
    DataManager::masterVolume.get = &GetMasterVolume;
    DataManager::masterVolume.set = &SetMasterVolume;
}

void SoundControl::ApplyListenerSwitch() {
    // Works on the listener alone, so the mixer's master level keeps its value.
    engine::AudioListener::SetVolume(ZK_GameData::IsGameSoundActive() ? 1.0f : 0.0f);
}

void SoundControl::Awake() {
    InstallMasterVolumeAccess();
    ApplyListenerSwitch();
}
