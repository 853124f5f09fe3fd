/*
 * Offers a video for a ticket and pays it out when the result arrives. ShowRewardedVideo checks
 * the stock and the advert's readiness, registers a callback under this button's address, and then
 * starts the show; the callback pays through Reward and updates the button.
 */
#include "app/advertising/reward_video_button.h"

#include "app/advertising/advertising.h"
#include "app/advertising/rewarded_video_statement.h"
#include "app/analytics/static_hooks.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace {

bool TicketsFull() {
    return ZK_PlayerData::Instance().MultiplayerTickets() >= ZK_PlayerData::MAX_TICKETS();
}

void ShowStatement(RewardedVideoStatement::RewardStatement statement) {
    if (RewardedVideoStatement* panel = RewardedVideoStatement::Instance()) {
        panel->EnableRewardedStatement(statement);
    }
}

}  // namespace

void RewardVideoButton::SetInteractable(bool interactable) {
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(interactable);
}

void RewardVideoButton::OnEnable() { SetInteractable(!TicketsFull()); }

void RewardVideoButton::ShowRewardedVideo() {
    // Checked again at the click, since the stock may have filled up after OnEnable set the
    // button's state.
    if (TicketsFull()) {
        SetInteractable(false);
        return;
    }
    Advertising* advertising = Advertising::instance;
    if (!advertising || !advertising->IsRewardedVideoReady()) {
        ShowStatement(RewardedVideoStatement::RewardStatement::Failed);
        return;
    }
    // The button reflects the new count at once: the ticket that fills the
    // stock leaves nothing more to earn.
    advertising->SetOnRewardedVideoAction(
        [self = engine::Ref<RewardVideoButton>(this)](bool watched) {
            Reward(watched);
            if (RewardVideoButton* button = self.Get()) button->SetInteractable(!TicketsFull());
        },
        this);
    // Comes after the callback is registered, because a show that fails at once reports its result
    // inside this call.
    advertising->ShowRewardedVideo();
}

void RewardVideoButton::Reward(bool watched) {
    // A skipped or failed show ends here, with no ticket, no analytics event and no panel.
    if (!watched) return;
    ZK_PlayerData& player = ZK_PlayerData::Instance();
    player.SetMultiplayerTickets(player.MultiplayerTickets() + 1);
    tolvek::CurrencyAnalytics::Earn(1, "RewardedVideo");
    ShowStatement(RewardedVideoStatement::RewardStatement::Successed);
}

void RewardVideoButton::OnDestroy() {
    // Takes back a pending callback, so a video that ends after the button has gone pays nothing.
    // Passing this leaves a callback registered by another button in place.
    if (Advertising::instance) Advertising::instance->ClearOnRewardedVideoAction(this);
}
