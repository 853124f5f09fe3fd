#pragma once
// An audio mixer as the game sees it: named groups that sources route to, and
// exposed float parameters (volumes in decibels) that scripts read and set by
// name. This is the data side only; the audio device applies it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
  public:
    AudioMixerGroup(AudioMixer* mixer, std::string name) : mixer_(mixer), name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    AudioMixer* Mixer() const { return mixer_; }

  private:
    AudioMixer* mixer_;
    std::string name_;
};

class AudioMixer {
  public:
    explicit AudioMixer(std::string name = "Mixer") : name_(std::move(name)) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return name_; }

    // Declares a parameter scripts may reach; exposing it again changes nothing.
    void ExposeParameter(std::string name, float initialValue);
    // False, and nothing changes, for a name that is not exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& out) const;

    AudioMixerGroup* AddGroup(std::string name);
    // Groups whose name contains `subPath`, in the order they were added; an
    // empty text matches every group.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

  private:
    struct Parameter {
        std::string name;
        float value;
    };
    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

}  // namespace engine
