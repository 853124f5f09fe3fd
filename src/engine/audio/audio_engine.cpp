/*
 * Mixes the sounds of one world into interleaved stereo floats. Each registered source owns a
 * voice, which holds the mixing side's copy of its state. SyncLocked carries state both ways
 * between sources and voices, and Render adds the voices up without touching the sources, all
 * under one mutex. A Render from another thread works with what the last hand-over left, while one
 * from the game thread hands over before and after mixing.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Worlds with an engine attached; entries live exactly as long as their engine.
std::vector<std::pair<const World*, AudioEngine*>>& Attached() {
    // Built on first use, so a lookup works before any engine exists. No lock is taken for this
    // list, so engines should be made, looked up and destroyed on one thread.
    static std::vector<std::pair<const World*, AudioEngine*>> attached;
    return attached;
}

constexpr float kMaxPitch = 3.0f;

// Brings a place that ran off either end of the clip back into it; false when
// the clip does not loop and so has ended.
bool Wrap(double& position, double length, bool loop) {
    // With length 100, position 103.5 becomes 3.5. std::fmod keeps the sign, so -2 stays -2 and
    // needs the length added to become 98. The length must not be zero; Mix turns empty clips away
    // first.
    if (position < length && position >= 0.0) return true;
    if (!loop) return false;
    position = std::fmod(position, length);
    if (position < 0.0) position += length;
    return true;
}

float Attenuation(const AudioSource& s, float distance) {
    // Forces 0 <= lo <= hi, whatever the source holds, so the divisions below cannot change sign.
    const float lo = std::max(s.minDistance, 0.0f);
    const float hi = std::max(s.maxDistance, lo);
    if (distance <= lo) return 1.0f;
    // Linear with distances 1 and 11 gives 0.5 at distance 6 and 0 from 11 on. The other branch
    // gives lo / distance, so 2 / 8 = 0.25, and beyond `hi` it stays at lo / hi instead of fading
    // to silence.
    if (s.rolloffMode == AudioRolloffMode::Linear) {
        return hi > lo ? std::max(0.0f, (hi - distance) / (hi - lo)) : 0.0f;
    }
    return lo > 0.0f ? lo / std::min(distance, hi) : 0.0f;
}

// Adds `frames` frames of the clip from `position`, moving `step` clip frames
// per output frame, with linear interpolation between samples. False once a
// clip that does not loop has run out.
template <int Channels>
bool MixClip(const AudioClip& clip, double& position, double step, bool loop, float gainLeft,
             float gainRight, float* out, int frames) {
    const int count = clip.samples();
    const double length = count;
    const float* data = clip.data();
    for (int i = 0; i < frames; ++i) {
        // Checked before each read, because a single step can pass either end of the clip. This
        // keeps i0 within 0..count - 1.
        if (!Wrap(position, length, loop)) return false;
        const int i0 = static_cast<int>(position);
        const float f = static_cast<float>(position - i0);
        int i1 = i0 + 1;
        // The last frame has no successor: a looping clip blends into frame 0 so that the seam
        // does not click, others hold the last value.
        if (i1 >= count) i1 = loop ? 0 : i0;
        float left, right;
        if constexpr (Channels == 2) {
            left = data[2 * i0] + (data[2 * i1] - data[2 * i0]) * f;
            right = data[2 * i0 + 1] + (data[2 * i1 + 1] - data[2 * i0 + 1]) * f;
        } else {
            left = right = data[i0] + (data[i1] - data[i0]) * f;
        }
        // Adds to what is already there, so voices pile up in one buffer; Render has to clear it
        // first.
        out[2 * i] += gainLeft * left;
        out[2 * i + 1] += gainRight * right;
        position += step;
    }
    // Tells of an end reached exactly at the block's edge now and not one block later.
    return Wrap(position, length, loop);
}

// Only the place moves on: muted and far-away sources cost next to nothing.
bool Advance(const AudioClip& clip, double& position, double step, bool loop, int frames) {
    position += step * frames;
    return Wrap(position, clip.samples(), loop);
}

bool Mix(const AudioClip& clip, double& position, double step, bool loop, float gainLeft,
         float gainRight, float* out, int frames) {
    // An empty clip counts as ended even when it loops.
    if (clip.samples() == 0) return false;
    if (gainLeft == 0.0f && gainRight == 0.0f) {
        return Advance(clip, position, step, loop, frames);
    }
    return clip.channels() == 2
               ? MixClip<2>(clip, position, step, loop, gainLeft, gainRight, out, frames)
               : MixClip<1>(clip, position, step, loop, gainLeft, gainRight, out, frames);
}

}  // namespace

static_assert(AudioSource::kMaxOneShots == 8, "a voice holds as many one-shots as a source queues");

// The constructing thread is remembered as the game thread. The rate is kept at 1 or more because
// MixVoice divides by it. Adopt registers components that were enabled before the engine existed.
AudioEngine::AudioEngine(World& world, int sampleRate)
    : world_(world), sampleRate_(std::max(sampleRate, 1)), gameThread_(std::this_thread::get_id()) {
    Attached().emplace_back(&world, this);
    world_.AddSystem(this);
    Adopt(world);
}

// Sources and listeners may outlive the engine, so their back pointers are cleared under the lock
// before the lists go.
AudioEngine::~AudioEngine() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Voice& v : voices_) v.owner->engine_ = nullptr;
        for (AudioListener* l : listeners_) l->engine_ = nullptr;
        voices_.clear();
        listeners_.clear();
    }
    world_.RemoveSystem(this);
    auto& attached = Attached();
    attached.erase(std::remove_if(attached.begin(), attached.end(),
                                  [this](const auto& e) { return e.second == this; }),
                   attached.end());
}

AudioEngine* AudioEngine::Of(const World& world) {
    for (const auto& [w, engine] : Attached()) {
        if (w == &world) return engine;
    }
    return nullptr;
}

AudioEngine* AudioEngine::Current() { return World::HasCurrent() ? Of(World::Current()) : nullptr; }

void AudioEngine::Adopt(World& world) {
    for (GameObject* o : world.AllObjects()) {
        if (!o) continue;
        for (const auto& owned : o->Components()) {
            Component* c = owned.get();
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* source = dynamic_cast<AudioSource*>(c)) {
                AddSource(source);
            } else if (auto* listener = dynamic_cast<AudioListener*>(c)) {
                AddListener(listener);
            }
        }
    }
}

// ---------------------------------------------------------------- registration

void AudioEngine::AddSource(AudioSource* source) {
    // A source belongs to one engine at a time, and adding it again changes nothing.
    if (source->engine_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    source->engine_ = this;
    // Remembering the index lets RemoveSource find the voice without a search.
    source->voice_ = voices_.size();
    Voice voice;
    voice.owner = source;
    voices_.push_back(std::move(voice));
}

void AudioEngine::RemoveSource(AudioSource* source) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t index = source->voice_;
    if (index < voices_.size() && voices_[index].owner == source) {
        // The last voice fills the gap, so nothing else moves. Removing A from A, B, C puts C at
        // index 0, and C's own voice_ must be rewritten to match.
        if (index + 1 != voices_.size()) {
            voices_[index] = std::move(voices_.back());
            voices_[index].owner->voice_ = index;
        }
        voices_.pop_back();
    }
    source->engine_ = nullptr;
}

void AudioEngine::AddListener(AudioListener* listener) {
    if (listener->engine_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    listener->engine_ = this;
    listeners_.push_back(listener);
}

void AudioEngine::RemoveListener(AudioListener* listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Keeps the order of the others, which matters because SyncLocked listens through the first
    // one.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
    listener->engine_ = nullptr;
}

// ---------------------------------------------------------------- hand-over

void AudioEngine::FrameEnd(double /*unscaledDeltaTime*/) { Sync(); }

void AudioEngine::Sync() {
    std::lock_guard<std::mutex> lock(mutex_);
    SyncLocked();
}

// mutex_ must already be held, and since sources and transforms are read and written here this
// belongs on the game thread. For each voice the mixer's results are taken in first and the game's
// requests applied after them, so a request wins over older news.
void AudioEngine::SyncLocked() {
    paused_ = AudioListener::Pause();
    const AudioListener* listener = listeners_.empty() ? nullptr : listeners_.front();
    Vector3 ears, right;
    if (listener) {
        ears = listener->transform()->Position();
        right = listener->transform()->Right();
    }
    const float listenerVolume = AudioListener::Volume();

    for (Voice& v : voices_) {
        AudioSource& s = *v.owner;

        // What the mixing side did since the last hand-over.
        if (v.finished) {
            v.finished = false;
            // If the game has asked for a restart since the clip ran out, the old ending must not
            // stop the new playback.
            if (!s.restart_) {
                s.playing_ = false;
                s.paused_ = false;
            }
        }
        // With a restart or seek waiting, s.position_ holds the requested place and must not be
        // overwritten.
        if (!s.restart_ && !s.seek_) s.position_ = v.position;

        // What the game asked for.
        if (s.stopShots_) {
            // Done before the queued shots are taken in, so those still start.
            for (Shot& shot : v.shots) shot.active = false;
            s.stopShots_ = false;
        }
        if (s.restart_ || s.seek_) {
            v.position = s.position_;
            s.restart_ = false;
            s.seek_ = false;
        }
        // A place in the old clip means nothing in the new one, so both sides go back to frame 0.
        if (v.clip.get() != s.clip.get()) {
            v.clip = s.clip;
            v.position = 0.0;
            s.position_ = 0.0;
        }
        v.playing = s.playing_ && !s.paused_ && v.clip;
        v.loop = s.loop;
        // The comparison with itself fails only for NaN, which std::clamp would pass through; it
        // becomes 1. Negative pitch plays backwards.
        v.pitch = s.pitch == s.pitch ? std::clamp(s.pitch, -kMaxPitch, kMaxPitch) : 1.0f;

        // One-shots: finished ones let go of their clips here, on the game
        // thread, so the mixing side never frees memory.
        for (Shot& shot : v.shots) {
            if (!shot.active) shot.clip.reset();
        }
        // A free slot is taken if there is one. Otherwise the shot furthest into its clip is
        // replaced: of positions 100, 900 and 400 it is the one at 900.
        for (int i = 0; i < s.pendingShotCount_; ++i) {
            Shot* slot = &v.shots[0];
            for (Shot& shot : v.shots) {
                if (!shot.active) {
                    slot = &shot;
                    break;
                }
                if (shot.position > slot->position) slot = &shot;  // the oldest gives way
            }
            slot->clip = std::move(s.pendingShots_[i].clip);
            slot->scale = s.pendingShots_[i].volumeScale;
            slot->position = 0.0;
            slot->active = true;
        }
        s.pendingShotCount_ = 0;
        s.activeShots_ = static_cast<int>(std::count_if(
            v.shots.begin(), v.shots.end(), [](const Shot& shot) { return shot.active; }));

        // Everything that scales the sound, folded into one gain per side.
        float gain = 0.0f;
        // Without a listener, or when muted, the gain is 0, yet the voice keeps moving through
        // Advance and returns at the right place.
        if (listener && !s.mute) {
            gain = s.volume_ * listenerVolume;
            if (s.outputAudioMixerGroup) gain *= s.outputAudioMixerGroup->Gain();
        }
        float left = gain, right3d = gain;
        const float blend = Clamp01(s.spatialBlend);
        if (gain > 0.0f && blend > 0.0f) {
            const Vector3 offset = s.transform()->Position() - ears;
            const float distance = offset.Magnitude();
            // The sideways share of the direction: -1 is fully left, 1 fully right. Almost on top
            // of the listener the direction is undefined, so the sound stays centred.
            const float pan = distance > 1e-4f
                                  ? Clamp(Vector3::Dot(offset, right) / distance, -1.0f, 1.0f)
                                  : 0.0f;
            const float att = Attenuation(s, distance);
            // Blends a flat share with a placed one. With gain 1, blend 0.5, att 0.5 and pan 1 the
            // left side gets 0.5 and the right 0.5 + 0.25 = 0.75. The min only lowers the far side
            // and never boosts the near one.
            left = gain * ((1.0f - blend) + blend * att * std::min(1.0f, 1.0f - pan));
            right3d = gain * ((1.0f - blend) + blend * att * std::min(1.0f, 1.0f + pan));
        }
        v.gainLeft = left;
        v.gainRight = right3d;
    }
}

// ---------------------------------------------------------------- mixing

void AudioEngine::Render(float* out, int frames) {
    // `out` must have room for two floats per frame. While paused the buffer is still cleared, but
    // no voice moves on.
    if (frames <= 0) return;
    const bool onGameThread = std::this_thread::get_id() == gameThread_;
    std::lock_guard<std::mutex> lock(mutex_);
    if (onGameThread) SyncLocked();
    std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
    if (!paused_) {
        for (Voice& v : voices_) MixVoice(v, out, frames);
    }
    // On the game thread the scene learns at once how far its sounds got.
    if (onGameThread) SyncLocked();
}

void AudioEngine::MixVoice(Voice& v, float* out, int frames) {
    const double rate = static_cast<double>(sampleRate_);
    if (v.playing && v.clip) {
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output moves by
        // 0.5.
        const double step = v.pitch * v.clip->frequency() / rate;
        if (!Mix(*v.clip, v.position, step, v.loop, v.gainLeft, v.gainRight, out, frames)) {
            v.playing = false;
            // Left for the next SyncLocked, which passes the ending on to the source.
            v.finished = true;
            v.position = 0.0;
        }
    }
    // One-shots run apart from the main clip, so they go on while the source is paused, but they
    // share its pitch and gains. They never loop.
    for (Shot& shot : v.shots) {
        if (!shot.active) continue;
        const double step = v.pitch * shot.clip->frequency() / rate;
        if (!Mix(*shot.clip, shot.position, step, false, v.gainLeft * shot.scale,
                 v.gainRight * shot.scale, out, frames)) {
            shot.active = false;
        }
    }
}

}  // namespace engine
