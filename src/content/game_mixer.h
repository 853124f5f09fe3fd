#pragma once
// The game's one audio mixer. Every sound of the game goes through its
// "Master" group, whose volume is the exposed "Master_Volume" (dB) that the
// sound button mutes: the car's loops and the race cues through "SFX", the
// clicks and chimes of the screens through "UI". A source with no group
// would be heard past the mute, so every source the game makes takes one.

namespace engine {
class AudioMixer;
class AudioMixerGroup;
}  // namespace engine

namespace content {

inline constexpr const char* kMasterVolume = "Master_Volume";
inline constexpr const char* kMasterGroup = "Master";
inline constexpr const char* kSfxGroup = "SFX";
inline constexpr const char* kUiGroup = "UI";

engine::AudioMixer& GameMixer();
// The group of that name under "Master"; never null for the names above.
engine::AudioMixerGroup* GameMixerGroup(const char* name);

}  // namespace content
