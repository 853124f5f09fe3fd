/*
 * Creates the advert and analytics objects, the panel that reports how a rewarded video ended, and
 * the tutorial objects. The work here is wiring: components are attached to new objects and given
 * the parts they refer to. In the outcome panel one RewardedVideoStatement holds both messages,
 * and the close button calls back into it.
 */
#include "content/services/service_objects.h"

#include "app/advertising/advertising.h"
#include "app/advertising/advertising_events_listener.h"
#include "app/advertising/rewarded_video_statement.h"
#include "app/analytics/analytics.h"
#include "app/analytics/device_analytics.h"
#include "app/analytics/game_flow_analytics.h"
#include "app/analytics/mission_data_analytics.h"
#include "app/dont_destroy.h"
#include "content/localization/localized_text.h"
#include "content/services/services_ui.h"
#include "content/tutorial/tutorial_objects.h"
#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {

namespace {

using namespace services;

// The message stretches over its whole parent, so two of them on one card lie on top of each other
// and only one should be visible at a time. The accent colours the title alone.
engine::GameObject* Message(const char* name, engine::Transform* parent, const char* titleKey,
                            const char* bodyKey, engine::Color accent) {
    engine::RectTransform* rect = CreateStretchedRect(name, parent);
    engine::Text* title =
        AddLocalizedText(CreateRect("Title", rect->transform(), {0.5f, 1.0f}, {520, 56}, {0, -28}),
                         titleKey, 32, accent);
    title->fontStyle = engine::FontStyle::Bold;
    AddLocalizedText(CreateRect("Body", rect->transform(), {0.5f, 0.5f}, {500, 90}, {0, 6}),
                     bodyKey, 20, kText);
    return rect->gameObject();
}

void BuildOutcomePanel() {
    // Order 899, one below the advert cards, so a card still on screen stays in front of the
    // outcome.
    engine::GameObject* canvas = CreateCanvas("RewardedVideoCanvas", kServiceCanvasOrder - 1);
    canvas->AddComponent<DontDestroy>();
    engine::RectTransform* panel =
        CreateStretchedRect("RewardedVideoStatement", canvas->transform());
    AddImage(panel, Hex(0x0B0F17, 0.7f));  // dims and blocks the screen behind
    engine::RectTransform* card =
        CreateRect("Card", panel->transform(), {0.5f, 0.5f}, {580, 280}, {});
    AddImage(card, kPanel);

    auto* statement = panel->gameObject()->AddComponent<RewardedVideoStatement>();
    statement->succesedStatement = Message("succesedStatement", card->transform(),
                                           "ads.success_title", "ads.success_body", kGo);
    statement->failedStatement =
        Message("failedStatement", card->transform(), "ads.failed_title", "ads.failed_body", kStop);
    engine::Button* close = MakeServiceButton("CloseStatement", card->transform(), {0.5f, 0.0f},
                                              {200, 56}, {0, 24}, "notice.ok", kAccent, 24);
    // The statement sits on an ancestor of the button, so the captured pointer stays valid while
    // the button exists.
    close->onClick.Subscribe([statement] { statement->DisableRewardedStatement(); });
}

}  // namespace

// Creates a new set of objects on each call without looking for existing ones, so it belongs in a
// place that runs once.
void BuildServiceObjects() {
    engine::GameObject* ads = engine::GameObject::Create("Advertising");
    ads->AddComponent<Advertising>();
    ads->AddComponent<tolvek::AdvertisingEventsListener>();

    engine::GameObject* analytics = engine::GameObject::Create("Analytics");
    analytics->AddComponent<DontDestroy>();
    analytics->AddComponent<tolvek::Analytics>();
    analytics->AddComponent<tolvek::MissionDataAnalytics>();
    analytics->AddComponent<tolvek::GameFlowAnalytics>();
    analytics->AddComponent<tolvek::DeviceAnalytics>();

    BuildOutcomePanel();
    BuildTutorialObjects();
}

}  // namespace content
