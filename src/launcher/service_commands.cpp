/*
 * Answers two script-driver commands with JSON snapshots of the running services. One takes the
 * recorded analytics events; the other starts from the advertising singleton and adds what its
 * provider and listener can tell. Both ignore their arguments and reply Ok even when there is
 * nothing to report.
 */
#include "launcher/service_commands.h"

#include <nlohmann/json.hpp>

#include "app/advertising/ad_card.h"
#include "app/advertising/advertising.h"
#include "app/advertising/advertising_events_listener.h"
#include "app/advertising/local_ad_provider.h"
#include "app/analytics/analytics_sink.h"
#include "engine/automation/script_driver.h"
#include "engine/core/game_object.h"

namespace launcher {
namespace {

using engine::CommandResult;
using engine::ScriptDriver;
using json = nlohmann::json;

CommandResult Analytics(ScriptDriver&, const ScriptDriver::Args&) {
    // Explicitly an array, so a call with nothing recorded answers [] and not null.
    json events = json::array();
    for (const tolvek::AnalyticsEvent& e : tolvek::RecordedAnalytics().Take()) {
        json parameters = json::object();
        for (const auto& [key, value] : e.parameters) parameters[key] = value;
        events.push_back({{"name", e.name}, {"parameters", parameters}});
    }
    return CommandResult::Ok({{"events", events}});
}

CommandResult Ads(ScriptDriver&, const ScriptDriver::Args&) {
    // The card stays null when there is no singleton, no local provider or no card on screen.
    json out = {{"initialized", Advertising::IsInitialized}, {"card", nullptr}};
    Advertising* advertising = Advertising::instance;
    if (!advertising) return CommandResult::Ok(out);
    // Another kind of provider fails the cast, and "pending" is then left out, which differs from
    // false.
    if (auto* provider = dynamic_cast<LocalAdProvider*>(advertising->Sdk())) {
        if (AdCard* card = provider->ShownCard()) {
            out["card"] = card->kind == AdCard::Kind::Rewarded ? "rewarded" : "interstitial";
            out["seconds"] = card->Elapsed();
        }
        out["pending"] = provider->PendingCard() != nullptr;
    }
    if (auto* listener = advertising->GetComponent<tolvek::AdvertisingEventsListener>()) {
        out["missions_played"] = listener->MissionsPlayed;
    }
    return CommandResult::Ok(out);
}

}  // namespace

void RegisterServiceCommands() {
    ScriptDriver::RegisterCommand("analytics", "analytics", Analytics);
    ScriptDriver::RegisterCommand("ads", "ads", Ads);
}

}  // namespace launcher
