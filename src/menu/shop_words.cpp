/*
 * Looks a shop word up in the language table and falls back to the English text passed in.
 */
#include "menu/shop_words.h"

#include <cctype>

#include "uikit/x_localization.h"

std::string ShopWord(std::string_view key, std::string_view english) {
    if (XLocalization::Contains(key)) return XLocalization::Get(key);
    return std::string(english);
}

std::string PartWord(CarPart::PartType type) {
    const std::string_view english = CarPart::PartTypeName(type);
    std::string key = "shop.part.";
    // std::tolower is undefined for negative values, so the char goes through unsigned char first.
    for (char c : english) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ShopWord(key, english);
}
