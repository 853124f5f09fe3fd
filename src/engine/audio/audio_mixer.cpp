#include "engine/audio/audio_mixer.h"

namespace engine {

void AudioMixer::ExposeParameter(std::string name, float initialValue) {
    for (const Parameter& p : parameters_) {
        if (p.name == name) return;
    }
    parameters_.push_back(Parameter{std::move(name), initialValue});
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    for (Parameter& p : parameters_) {
        if (p.name == name) {
            p.value = value;
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& out) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) {
            out = p.value;
            return true;
        }
    }
    return false;
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name) {
    groups_.push_back(std::make_unique<AudioMixerGroup>(this, std::move(name)));
    return groups_.back().get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (const auto& group : groups_) {
        if (group->Name().find(subPath) != std::string::npos) out.push_back(group.get());
    }
    return out;
}

}  // namespace engine
