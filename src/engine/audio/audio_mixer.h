#pragma once
// An audio mixer as the game sees it: named groups that sources route to, and
// exposed float parameters (volumes in decibels) that scripts read and set by
// name. Groups nest ("Master/SFX"); a source sounds at the product of the
// gains of its group and every group above it. A parameter exposed for a
// group is that group's volume; any other exposed parameter only holds its
// value.
//
// The mixer is an asset of the run: it outlives every source routed to it.
// It belongs to the game thread; the audio engine reads it when it takes the
// sources' state (audio_engine.h), never from the sound device's thread.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
  public:
    AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent = nullptr);
    const std::string& Name() const { return name_; }
    // The names from the top group down, joined by '/'.
    const std::string& Path() const { return path_; }
    AudioMixer* Mixer() const { return mixer_; }
    AudioMixerGroup* Parent() const { return parent_; }

    // This group's own volume in decibels (0 = unity).
    float VolumeDecibels() const { return volumeDb_; }
    void SetVolumeDecibels(float db) { volumeDb_ = db; }
    // Linear gain of this group and all above it.
    float Gain() const;

  private:
    AudioMixer* mixer_;
    std::string name_;
    std::string path_;
    AudioMixerGroup* parent_;
    float volumeDb_ = 0.0f;
};

class AudioMixer {
  public:
    // At or below this level a group is silent, not merely quiet.
    static constexpr float kSilenceDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;
    static float DecibelsToGain(float db);

    explicit AudioMixer(std::string name = "Mixer") : name_(std::move(name)) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return name_; }

    // Declares a parameter scripts may reach; exposing it again changes nothing.
    void ExposeParameter(std::string name, float initialValue);
    // The same for the volume of `group` (in decibels), set to initialValue.
    void ExposeParameter(std::string name, float initialValue, AudioMixerGroup* group);
    // False, and nothing changes, for a name that is not exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& out) const;

    // A group under `parent` (a top group without one).
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // Groups whose path contains `subPath`, in the order they were added; an
    // empty text matches every group.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

  private:
    struct Parameter {
        std::string name;
        float value;
        AudioMixerGroup* group;  // whose volume this is, or null
    };
    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

}  // namespace engine
