/*
 * Puts the advert SDK behind one component that outlives its scene. Awake claims the instance, and
 * Start chooses and initialises the SDK that later readiness checks and shows go to. A rewarded
 * result returns through OnHandleShowResult, which passes it to the callback set beforehand.
 */
#include "app/advertising/advertising.h"

#include <utility>

#include "app/advertising/advertising_events_listener.h"
#include "app/advertising/local_ad_provider.h"
#include "data/data_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

Advertising* Advertising::instance = nullptr;
bool Advertising::IsInitialized = false;

void Advertising::SetSdk(std::unique_ptr<AdvertisingSdk> sdk) { sdk_ = std::move(sdk); }

void Advertising::Awake() {
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void Advertising::Start() {
    // A duplicate that gets here before its destruction takes effect must not initialise an SDK of
    // its own.
    if (instance != this) return;
    if (!sdk_) {
        // Our own provider fills interstitials by the races the advert rule
        // counts, and not for the tutorial race.
        auto local = std::make_unique<LocalAdProvider>();
        engine::Ref<tolvek::AdvertisingEventsListener> listener(
            GetComponent<tolvek::AdvertisingEventsListener>());
        // The reference is tested at each call, so without a listener the count is 0.
        local->racesCounted = [listener] { return listener ? listener->MissionsPlayed : 0; };
        local->tutorialRace = [] {
            return DataManager::Instance &&
                   DataManager::Instance->raceType == DataManager::RaceType::Tutorial;
        };
        sdk_ = std::move(local);
    }
    sdk_->Initialize(kGameId);
    IsInitialized = true;
}

void Advertising::OnDestroy() {
    // A duplicate going away must leave the live instance and its flag as they are.
    if (instance != this) return;
    instance = nullptr;
    IsInitialized = false;
    OnRewardedVideoAction = nullptr;
    callbackOwner_ = nullptr;
}

bool Advertising::Ready(std::string_view placement) const {
    return sdk_ && sdk_->IsInitialized() && sdk_->IsSupported() && sdk_->IsReady(placement);
}

bool Advertising::IsRewardedVideoReady() const { return Ready(kRewardedVideoPlacement); }

bool Advertising::IsInterstitialReady() const { return Ready(kInterstitialPlacement); }

void Advertising::ShowInterstitial() {
    if (!IsInitialized || !sdk_ || !sdk_->IsReady(kInterstitialPlacement)) return;
    sdk_->Show(kInterstitialPlacement);
}

void Advertising::ShowRewardedVideo() {
    if (!sdk_) return;
    // The result may come after this component is gone; the reference then yields null and the
    // result is dropped.
    engine::Ref<Advertising> self(this);
    sdk_->Show(kRewardedVideoPlacement, [self](ShowResult result) {
        if (Advertising* advertising = self.Get()) advertising->OnHandleShowResult(result);
    });
}

void Advertising::SetOnRewardedVideoAction(std::function<void(bool)> callback) {
    SetOnRewardedVideoAction(std::move(callback), nullptr);
}

void Advertising::SetOnRewardedVideoAction(std::function<void(bool)> callback, const void* owner) {
    // Before Start, or once the instance is destroyed, the callback is silently dropped, so set it
    // after initialisation and before the show.
    if (!IsInitialized) return;
    OnRewardedVideoAction = std::move(callback);
    callbackOwner_ = owner;
}

void Advertising::ClearOnRewardedVideoAction(const void* owner) {
    // If another owner has set its callback since, the earlier owner's late clear leaves that one
    // in place.
    if (callbackOwner_ != owner) return;
    OnRewardedVideoAction = nullptr;
    callbackOwner_ = nullptr;
}

void Advertising::OnHandleShowResult(ShowResult result) {
    bool watched = false;
    switch (result) {
        case ShowResult::Finished:
            watched = true;
            break;
        case ShowResult::Failed:
        case ShowResult::Skipped:
            watched = false;
            break;
        default:
            // An unknown result leaves the callback set for a later one.
            return;
    }
    // Taken before the call: one result, one use.
    std::function<void(bool)> callback = std::exchange(OnRewardedVideoAction, nullptr);
    callbackOwner_ = nullptr;
    // Called last, after both fields are cleared, so a callback that registers the next one from
    // inside this call does not have it wiped.
    if (callback) callback(watched);
}
