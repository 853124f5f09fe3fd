#pragma once
// The game's short sounds, generated like the engine loops: the nitro's
// hiss, the UI clicks, the purchase chime, the key click of typed text, the
// countdown beeps, the shift blips, the gearbox and dump valve of every
// shift, and the phrase that greets the result.
//
// Levels: the engine loop peaks at kEnginePeak; every sound here sits a step below
// (UI and cues at most kEffectPeak), so nothing clips when they overlap the
// engine. Every one-shot starts and ends in silence, so none clicks.
//
// The nitro loop is pitched by the race controller from 1.14 up to 2.5; at
// pitch 1 its hiss centres near 2.5 kHz with a low roar under it, so even at
// 2.5 it stays below 16 kHz.

#include <memory>

namespace engine {
class AudioClip;
}

namespace content {

inline constexpr const char* kNitroSoundPath = "Audio/Nitro";
inline constexpr const char* kClickSoundPath = "Audio/UI/Click";
inline constexpr const char* kPurchaseSoundPath = "Audio/UI/Purchase";
inline constexpr const char* kKeyClickSoundPath = "Audio/UI/KeyClick";
// For 3, 2 and 1; "Go" has the higher one.
inline constexpr const char* kCountdownBeepPath = "Audio/Race/CountdownBeep";
inline constexpr const char* kCountdownGoPath = "Audio/Race/CountdownGo";
inline constexpr const char* kPerfectShiftSoundPath = "Audio/Race/PerfectShift";
inline constexpr const char* kLateShiftSoundPath = "Audio/Race/LateShift";
// Every gear change: the box's knock as the dog rings engage.
inline constexpr const char* kGearShiftSoundPath = "Audio/Race/GearShift";
// The turbo's dump valve as the throttle shuts for a shift.
inline constexpr const char* kBlowOffSoundPath = "Audio/Race/BlowOff";
// Once the result is in: a rising phrase for a win, a falling one for a loss.
inline constexpr const char* kWonSoundPath = "Audio/Race/Won";
inline constexpr const char* kLostSoundPath = "Audio/Race/Lost";
// The predictive shift cue filling: a short, soft tick, under the blips.
inline constexpr const char* kShiftReadySoundPath = "Audio/Race/ShiftReady";

inline constexpr int kEffectSampleRate = 44100;
// Its highest component, 6 kHz, stays below this rate's limit at pitch 1.
inline constexpr int kNitroSampleRate = 22050;
inline constexpr float kEffectPeak = 0.6f;
// Under the engine it rides on: the burn is heard, the engine still leads.
inline constexpr float kNitroPeak = 0.45f;
inline constexpr float kCountdownBeepHz = 880.0f;
inline constexpr float kCountdownGoHz = 1760.0f;

std::shared_ptr<engine::AudioClip> GenerateNitroClip();
std::shared_ptr<engine::AudioClip> GenerateClickClip();
std::shared_ptr<engine::AudioClip> GeneratePurchaseClip();
std::shared_ptr<engine::AudioClip> GenerateKeyClickClip();
std::shared_ptr<engine::AudioClip> GenerateCountdownClip(bool go);
std::shared_ptr<engine::AudioClip> GenerateShiftBlipClip(bool perfect);
std::shared_ptr<engine::AudioClip> GenerateGearShiftClip();
std::shared_ptr<engine::AudioClip> GenerateBlowOffClip();
std::shared_ptr<engine::AudioClip> GenerateResultClip(bool won);
std::shared_ptr<engine::AudioClip> GenerateShiftReadyClip();

void RegisterSoundEffects();

}  // namespace content
