// Texts of the car salon, the garage and the workshop.
#include "content/localization/text_row.h"

namespace content {

namespace {

constexpr TextRow kRows[] = {
    {"shop.use_car", "Use this car", "Dieses Auto nutzen"},
    {"shop.in_usage", "In usage", "In Benutzung"},
    {"shop.buy", "Buy", "Kaufen"},
    {"shop.installed", "Instaled", "Eingebaut"},
    {"shop.level", "Level ", "Stufe "},
    {"shop.part.engine", "Engine", "Motor"},
    {"shop.part.turbo", "Turbo", "Turbo"},
    {"shop.part.gearbox", "Gearbox", "Getriebe"},
    {"shop.part.nitro", "Nitro", "Nitro"},
    {"shop.part.wheels", "Wheels", "Räder"},
    {"shop.part.body", "Body", "Karosserie"},
    {"shop.part.exhaust", "Exhaust", "Auspuff"},
    {"shop.power", "Power", "Leistung"},
    {"shop.weight", "Weight", "Gewicht"},
    {"shop.tier", "Tier", "Klasse"},
};

}  // namespace

std::span<const TextRow> ShopTexts() { return kRows; }

}  // namespace content
