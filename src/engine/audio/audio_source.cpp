/*
 * Turns play, stop, seek and one-shot calls into flags, a position in clip frames and a queue of
 * pending shots for the engine to collect. Enabling registers the source before it plays, and
 * disabling stops it before it leaves the engine.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/world.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN becomes 0 as well
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    playing_ = true;
    // Resuming keeps position_ and asks for no restart.
    if (paused_) {
        paused_ = false;
        return;
    }
    // A seek not yet handed over keeps its place. Stop leaves a seek to 0, so Play after Stop
    // begins at the start.
    if (!seek_) position_ = 0.0;
    restart_ = true;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    restart_ = false;
    position_ = 0.0;
    seek_ = true;
    stopShots_ = true;
    for (int i = 0; i < pendingShotCount_; ++i) pendingShots_[i].clip.reset();
    pendingShotCount_ = 0;
    activeShots_ = 0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot || !IsActiveAndEnabled()) return;
    if (pendingShotCount_ == kMaxOneShots) {
        // The oldest shot moves to the last slot, where the new one overwrites it.
        std::rotate(pendingShots_.begin(), pendingShots_.begin() + 1, pendingShots_.end());
        --pendingShotCount_;
    }
    const float scale = volumeScale > 0.0f ? std::min(volumeScale, 1.0f) : 0.0f;
    pendingShots_[pendingShotCount_++] = PendingShot{std::move(shot), scale};
}

bool AudioSource::isPlaying() const {
    return (playing_ && !paused_ && clip) || activeShots_ > 0 || pendingShotCount_ > 0;
}

float AudioSource::time() const {
    return clip ? static_cast<float>(position_ / clip->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    // At 44100 Hz, 2 s becomes frame 88200; times outside the clip land on its start or end.
    position_ = std::clamp(static_cast<double>(seconds) * clip->frequency(), 0.0,
                           static_cast<double>(clip->samples()));
    seek_ = true;
}

void AudioSource::OnEnable() {
    if (AudioEngine* e = AudioEngine::Of(World::Current())) e->AddSource(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (engine_) engine_->RemoveSource(this);
}

}  // namespace engine
