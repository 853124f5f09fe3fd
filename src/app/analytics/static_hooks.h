#pragma once
// Entry points for currency, window and cross-promotion events. They accept
// their event and hand it to the analytics sink; nothing leaves the game.

#include <string_view>

namespace tolvek {

class CurrencyAnalytics {
  public:
    static void Earn(int amount, std::string_view source);
    static void Spend(int amount, std::string_view source);
};

class WindowsAnalytics {
  public:
    static void Showed(std::string_view windowName);
    static void Closed(std::string_view windowName);
};

class CrossPromotionAnalytics {
  public:
    static void WidgetImpression(std::string_view itemName);
    static void WidgetClicked(std::string_view itemName);
    static void WindowConfirmed(std::string_view itemName);
    static void WindowCanceled(std::string_view itemName);
    static void WidgetGameNameOnClick(std::string_view gameName);
    static void WindowGameNameConfirm(std::string_view gameName);
};

}  // namespace tolvek
