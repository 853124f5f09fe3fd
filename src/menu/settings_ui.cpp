/*
 * Opens and closes the settings panel and keeps the sound icon in step with the sound state. The
 * static settings event of TopPanelUI leads to ShowSettings, and both sound buttons' handlers end
 * in ShowSoundSprite, which has the last word on the icon.
 */
#include "menu/settings_ui.h"

#include "app/sound_control_notice.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "menu/top_panel_ui.h"
#include "uikit/x_localize.h"

void SettingsUI::Start() {
    TopPanelUI::ButtonSettingsClicked.Subscribe(this, &SettingsUI::ShowSettings);
    subscribed_ = true;
}

void SettingsUI::OnDestroy() {
    // The flag is down if Start never ran, and then there is no subscription to take back.
    if (subscribed_) TopPanelUI::ButtonSettingsClicked.Unsubscribe(this, &SettingsUI::ShowSettings);
}

void SettingsUI::OnEnable() { ChangeAudioSprite(); }

void SettingsUI::ShowSettings() {
    if (SettingsPanel) SettingsPanel->SetActive(true);
    ChangeAudioSprite();
}

void SettingsUI::ButtonBackClickHandler() { HideSettings(); }

void SettingsUI::HideSettings() {
    if (SettingsPanel) SettingsPanel->SetActive(false);
}

void SettingsUI::ChangeAudioStatus() {
    if (!DataManager::Instance) return;
    DataManager::Instance->MuteSound();
    // The icon is read back from soundMuted after the call, so it shows what DataManager holds.
    ChangeAudioSprite();
}

void SettingsUI::ChangeAudioSprite() {
    if (SoundNotice::SoundUnavailable()) {
        ShowSoundSprite(false);
        // The key is compared first, so repeated calls load the caption only once.
        if (XLocalize* caption = SoundCaption.Get(); caption && caption->Key != kUnavailableKey) {
            caption->Key = kUnavailableKey;
            caption->LoadKey();
        }
        return;
    }
    if (!DataManager::Instance) return;
    ShowSoundSprite(!DataManager::Instance->soundMuted);
}

void SettingsUI::ButtonSoundClickHandler() {
    const bool on = !ZK_GameData::IsGameSoundActive();
    ZK_GameData::SetIsGameSoundActive(on);
    ShowSoundSprite(on);
    engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

void SettingsUI::ShowSoundSprite(bool soundOn) {
    soundOn = soundOn && !SoundNotice::SoundUnavailable();
    if (SoundImage) SoundImage->overrideSprite = soundOn ? SoundOnSprite : SoundOffSprite;
}
