/*
 * Looks up the AudioSource once in Start and plays each clip through it, so earlier calls are
 * silent.
 */
#include "app/button_sounds.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

void ButtonSounds::Start() { audioSource = GetComponent<engine::AudioSource>(); }

void ButtonSounds::PlaySound(std::shared_ptr<engine::AudioClip> clip) {
    if (!clip || !audioSource) return;
    audioSource->PlayOneShot(std::move(clip));
}
