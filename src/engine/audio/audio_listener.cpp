/*
 * Keeps the global listener volume and pause flag, and registers a listener with the current
 * world's engine when it is enabled and takes it out when it is disabled.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/world.h"

namespace engine {
namespace {
float g_volume = 1.0f;
bool g_paused = false;
}  // namespace

float AudioListener::Volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
    // NaN fails the first comparison and becomes 0.
    g_volume = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
}

bool AudioListener::Pause() { return g_paused; }

void AudioListener::SetPause(bool paused) { g_paused = paused; }

void AudioListener::OnEnable() {
    if (AudioEngine* e = AudioEngine::Of(World::Current())) e->AddListener(this);
}

void AudioListener::OnDisable() {
    if (engine_) engine_->RemoveListener(this);
}

}  // namespace engine
