/*
 * Translates calls about currency, windows and cross-promotion into named events for
 * SendAnalyticsEvent. Each public method fixes the event name and goes through one of two helpers:
 * SendAmount for an amount with its source, SendNamed for a single text parameter. Nothing is
 * stored between calls.
 */
#include "app/analytics/static_hooks.h"

#include <string>

#include "app/analytics/analytics_sink.h"

namespace tolvek {

namespace {

// The caller picks the parameter's name too: Showed("Shop") sends window_showed with window set to
// "Shop".
void SendNamed(const char* event, const char* parameter, std::string_view value) {
    SendAnalyticsEvent(event, {{parameter, std::string(value)}});
}

// Amounts travel as decimal text, so 250 is sent as "250".
void SendAmount(const char* event, int amount, std::string_view source) {
    SendAnalyticsEvent(event,
                       {{"amount", std::to_string(amount)}, {"source", std::string(source)}});
}

}  // namespace

void CurrencyAnalytics::Earn(int amount, std::string_view source) {
    SendAmount("currency_earn", amount, source);
}

// The amount keeps the sign it came with; only the event name tells spending from earning.
void CurrencyAnalytics::Spend(int amount, std::string_view source) {
    SendAmount("currency_spend", amount, source);
}

void WindowsAnalytics::Showed(std::string_view windowName) {
    SendNamed("window_showed", "window", windowName);
}

void WindowsAnalytics::Closed(std::string_view windowName) {
    SendNamed("window_closed", "window", windowName);
}

void CrossPromotionAnalytics::WidgetImpression(std::string_view itemName) {
    SendNamed("cross_promotion_widget_impression", "item", itemName);
}

void CrossPromotionAnalytics::WidgetClicked(std::string_view itemName) {
    SendNamed("cross_promotion_widget_clicked", "item", itemName);
}

void CrossPromotionAnalytics::WindowConfirmed(std::string_view itemName) {
    SendNamed("cross_promotion_window_confirmed", "item", itemName);
}

void CrossPromotionAnalytics::WindowCanceled(std::string_view itemName) {
    SendNamed("cross_promotion_window_canceled", "item", itemName);
}

// Reported under "game", not "item".
void CrossPromotionAnalytics::WidgetGameNameOnClick(std::string_view gameName) {
    SendNamed("cross_promotion_widget_game", "game", gameName);
}

void CrossPromotionAnalytics::WindowGameNameConfirm(std::string_view gameName) {
    SendNamed("cross_promotion_window_game", "game", gameName);
}

}  // namespace tolvek
