#pragma once
// The game's one audio mixer: the exposed "Master_Volume" (dB) that the sound
// button mutes, and the "SFX" group the car sounds play through.

namespace engine {
class AudioMixer;
}

namespace content {

inline constexpr const char* kMasterVolume = "Master_Volume";
inline constexpr const char* kSfxGroup = "SFX";

engine::AudioMixer& GameMixer();

}  // namespace content
