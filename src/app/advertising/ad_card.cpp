/*
 * Runs an advert card on unscaled time. Begin shows the card at once or starts a wait that Update
 * counts down; after that Update advances the clock and redraws. A click, the end of the rewarded
 * run or the card's destruction delivers the result. Finish and OnDestroy share done_, so
 * whichever comes first takes the callback and the other does nothing.
 */
#include "app/advertising/ad_card.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

void AdCard::Awake() {
    if (engine::Button* close = closeButton.Get()) close->onClick.Subscribe([this] { Close(); });
    if (engine::Button* skip = skipButton.Get()) skip->onClick.Subscribe([this] { Skip(); });
    Refresh();
}

void AdCard::Begin(AdvertisingSdk::ResultCallback onResult, float delay) {
    onResult_ = std::move(onResult);
    elapsed_ = 0.0f;
    done_ = false;
    waiting_ = delay;
    if (waiting_ > 0.0f) {
        ShowContent(false);
    } else {
        Present();
    }
    Refresh();
}

// Switches the children only and leaves the card's own object alone, so Update can go on counting
// the wait.
void AdCard::ShowContent(bool shown) {
    for (engine::Transform* child : transform()->Children()) child->gameObject()->SetActive(shown);
}

void AdCard::Present() {
    waiting_ = 0.0f;
    engine::DontDestroyOnLoad(gameObject());
    ShowContent(true);
}

void AdCard::Update() {
    if (done_) return;
    if (waiting_ > 0.0f) {
        waiting_ -= engine::Time::UnscaledDeltaTime();
        // Time past the end of the wait is not carried over: with 0.1 s left, a 0.25 s frame still
        // brings the card up with elapsed_ at 0.
        if (waiting_ > 0.0f) return;
        Present();
        return;
    }
    elapsed_ += engine::Time::UnscaledDeltaTime();
    if (kind == Kind::Rewarded && elapsed_ >= kRewardedDuration) {
        elapsed_ = kRewardedDuration;
        Refresh();
        Finish(ShowResult::Finished);
        return;
    }
    Refresh();
}

void AdCard::Close() {
    if (kind != Kind::Interstitial || !Presented() || elapsed_ < kInterstitialCloseDelay) return;
    Finish(ShowResult::Finished);
}

void AdCard::Skip() {
    if (kind != Kind::Rewarded || !Presented()) return;
    Finish(ShowResult::Skipped);
}

void AdCard::Refresh() {
    const float total = kind == Kind::Rewarded ? kRewardedDuration : kInterstitialCloseDelay;
    // Rounded up, so 2.1 s into a 3 s delay the card shows 1, and the text empties only when the
    // full delay has passed.
    const int secondsLeft = static_cast<int>(std::ceil(std::max(0.0f, total - elapsed_)));
    if (engine::Button* close = closeButton.Get()) {
        close->SetInteractable(elapsed_ >= kInterstitialCloseDelay);
    }
    if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(elapsed_ / kRewardedDuration);
    // The text changes once a second, not every frame.
    if (secondsLeft == shownSeconds_) return;
    shownSeconds_ = secondsLeft;
    if (engine::Text* text = countdownText.Get()) {
        text->text = secondsLeft > 0 ? std::to_string(secondsLeft) : std::string();
    }
}

void AdCard::Finish(ShowResult result) {
    if (done_) return;
    done_ = true;
    // done_ is set and the callback moved out before Destroy, so OnDestroy cannot report Failed
    // after this result.
    AdvertisingSdk::ResultCallback callback = std::move(onResult_);
    onResult_ = nullptr;
    engine::Destroy(gameObject());
    if (callback) callback(result);
}

void AdCard::OnDestroy() {
    // Gone without an answer (its scene went away): the show failed.
    if (done_) return;
    done_ = true;
    AdvertisingSdk::ResultCallback callback = std::move(onResult_);
    onResult_ = nullptr;
    if (callback) callback(ShowResult::Failed);
}
