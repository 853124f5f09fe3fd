/*
 * Start replaces audioSource with the one found on its own object and routes it to a mixer group;
 * PlaySound then plays through that reference.
 */
#include "app/button_sounds.h"

#include "data/data_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

void ButtonSounds::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    engine::AudioSource* source = audioSource.Get();
    // A group already set on the source is kept.
    if (!source || source->outputAudioMixerGroup || !DataManager::Instance ||
        !DataManager::Instance->audioMixer) {
        return;
    }
    auto groups = DataManager::Instance->audioMixer->FindMatchingGroups(kMixerGroup);
    // With no match the source stays unrouted.
    if (!groups.empty()) source->outputAudioMixerGroup = groups.front();
}

void ButtonSounds::PlaySound(std::shared_ptr<engine::AudioClip> clip) {
    if (!clip || !audioSource) return;
    audioSource->PlayOneShot(std::move(clip));
}
