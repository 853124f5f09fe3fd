/*
 * Polls the current audio engine from Update and, the first time its device is missing, fills the
 * label, opens the panel and starts a timer that closes it. told_ latches, so one component opens
 * the notice at most once, while showing_ marks the timed stretch. A duplicate that loses in Awake
 * does nothing afterwards.
 */
#include "app/sound_control_notice.h"

#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "uikit/x_localization.h"

SoundNotice* SoundNotice::Instance = nullptr;

bool SoundNotice::SoundUnavailable() {
    const engine::AudioEngine* audio = engine::AudioEngine::Current();
    // No engine yet does not count as a missing device.
    return audio && audio->device() == engine::AudioEngine::Device::Missing;
}

void SoundNotice::Awake() {
    isInstance_ = engine::KeepFirstInstance(Instance, this);
    if (!isInstance_) return;
    if (noticePanel) noticePanel->SetActive(false);
}

void SoundNotice::OnDestroy() {
    // A duplicate's destruction must leave the first one's pointer alone.
    if (isInstance_) Instance = nullptr;
}

void SoundNotice::Update() {
    if (!isInstance_) return;
    if (!told_ && SoundUnavailable()) {
        told_ = true;
        showing_ = true;
        shownFor_ = 0.0f;
        if (noticeText) {
            std::string text = XLocalization::Get(kTextKey);
            // Without the tables the key would show; no player should read that.
            if (text == kTextKey) text = "No sound device found: the game plays without sound";
            noticeText->text = text;
        }
        if (noticePanel) noticePanel->SetActive(true);
        return;
    }
    if (!showing_) return;
    // Real time: the result screen and the tutorial freeze the game's clock.
    shownFor_ += engine::Time::UnscaledDeltaTime();
    if (shownFor_ < kShowSeconds) return;
    showing_ = false;
    if (noticePanel) noticePanel->SetActive(false);
}
