/*
 * Registers the panel for static access and switches between its two messages. Opening it
 * activates the panel object and exactly one message, and closing it turns off all three; a
 * message object that is not assigned is skipped.
 */
#include "app/advertising/rewarded_video_statement.h"

RewardedVideoStatement* RewardedVideoStatement::instance = nullptr;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void RewardedVideoStatement::Awake() {
    if (instance) return;
    instance = this;
    gameObject()->SetActive(false);
}

void RewardedVideoStatement::Inititialize() {
    if (!instance) instance = this;
}

void RewardedVideoStatement::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RewardedVideoStatement::EnableRewardedStatement(RewardStatement statement) {
    gameObject()->SetActive(true);
    switch (statement) {
        case RewardStatement::Failed:
            // Both messages are set each time, as the panel may still be open with the other one
            // showing.
            SetActive(succesedStatement, false);
            SetActive(failedStatement, true);
            return;
        case RewardStatement::Successed:
            SetActive(succesedStatement, true);
            SetActive(failedStatement, false);
            return;
    }
    // Reached only with a value outside the enum, in which case the panel is hidden again rather
    // than left up without a chosen message.
    gameObject()->SetActive(false);
}

void RewardedVideoStatement::DisableRewardedStatement() {
    SetActive(succesedStatement, false);
    SetActive(failedStatement, false);
    gameObject()->SetActive(false);
}
