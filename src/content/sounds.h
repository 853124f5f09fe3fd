#pragma once
// The car sounds, generated: a looping engine note and a turbo whine. The
// drivetrain plays both on the player's car and pitches them by the revs
// (engine pitch 0.2 at idle to 1.38 at the 7300 limit; turbo -0.1 to 0.48).
//
// The engine clip is a four-cylinder's firing note at pitch 1, which the
// drivetrain reaches at 5200 rpm: 174 Hz, close to the 173 Hz a real
// four-cylinder fires at there. Across the rev range it sounds from 35 Hz
// (a lazy idle) to 240 Hz at the limiter. The turbo's whistle sits at
// 7 kHz at pitch 1, so the drivetrain's range puts it between silence and
// about 3.4 kHz. Both clips hold a whole number of cycles of every
// component, so they loop without a click.

#include <memory>

namespace engine {
class AudioClip;
}

namespace content {

inline constexpr const char* kEngineSoundPath = "Audio/Engine";
inline constexpr const char* kTurboSoundPath = "Audio/Turbo";
// The engine under load: the same firing note, harsher, which the race's car
// sounds lay over the engine loop as the throttle opens. The turbo's spool
// whistle, which they bring up with the boost.
inline constexpr const char* kEngineLoadSoundPath = "Audio/EngineLoad";
inline constexpr const char* kTurboSpoolSoundPath = "Audio/TurboSpool";
inline constexpr float kSpoolWhistleHz = 2600.0f;

inline constexpr int kEngineSampleRate = 22050;
inline constexpr int kTurboSampleRate = 44100;
inline constexpr float kEngineFiringHz = 174.0f;
inline constexpr float kTurboWhineHz = 7000.0f;
// The loops' peak: the engine at full volume with its load layer, the
// turbo and a cue on top still leave the mix short of full scale.
inline constexpr float kEnginePeak = 0.65f;

std::shared_ptr<engine::AudioClip> GenerateEngineClip();
std::shared_ptr<engine::AudioClip> GenerateTurboClip();
std::shared_ptr<engine::AudioClip> GenerateEngineLoadClip();
std::shared_ptr<engine::AudioClip> GenerateTurboSpoolClip();

void RegisterCarSounds();

}  // namespace content
