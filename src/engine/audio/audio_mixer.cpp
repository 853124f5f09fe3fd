/*
 * Turns decibel volumes into linear gains and keeps the parameters that scripts set by name. A
 * parameter bound to a group writes through to that group's volume and reads back from it, so the
 * group holds the value that counts when Gain walks up the parents. The mixer owns its groups and
 * hands them out as raw pointers.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent)
    : mixer_(mixer),
      name_(std::move(name)),
      path_(parent ? parent->Path() + "/" + name_ : name_),
      parent_(parent) {}

float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    // Gains multiply up the chain: -20 dB under a parent at -20 dB gives 0.1 × 0.1 = 0.01, and one
    // silent group makes the whole product 0.
    for (const AudioMixerGroup* g = this; g; g = g->parent_) {
        gain *= AudioMixer::DecibelsToGain(g->volumeDb_);
    }
    return gain;
}

float AudioMixer::DecibelsToGain(float db) {
    if (!(db > kSilenceDecibels)) return 0.0f;  // NaN is silence too
    // 40 dB is first cut to 20, which gives a gain of 10.
    return std::pow(10.0f, std::min(db, kMaxDecibels) / 20.0f);
}

void AudioMixer::ExposeParameter(std::string name, float initialValue) {
    ExposeParameter(std::move(name), initialValue, nullptr);
}

void AudioMixer::ExposeParameter(std::string name, float initialValue, AudioMixerGroup* group) {
    for (const Parameter& p : parameters_) {
        if (p.name == name) return;
    }
    parameters_.push_back(Parameter{std::move(name), initialValue, group});
    if (group) group->SetVolumeDecibels(initialValue);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    for (Parameter& p : parameters_) {
        if (p.name == name) {
            p.value = value;
            if (p.group) p.group->SetVolumeDecibels(value);
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& out) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) {
            // The group's volume can be set directly, without this parameter, so p.value may be
            // out of date.
            out = p.group ? p.group->VolumeDecibels() : p.value;
            return true;
        }
    }
    return false;
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    groups_.push_back(std::make_unique<AudioMixerGroup>(this, std::move(name), parent));
    return groups_.back().get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (const auto& group : groups_) {
        if (group->Path().find(subPath) != std::string::npos) out.push_back(group.get());
    }
    return out;
}

}  // namespace engine
