// Texts of the car salon, the garage and the workshop.
#include "content/localization/text_row.h"

namespace content {

namespace {

// Placeholders have to be filled by name, not by position, since word order differs between
// languages. Take a turbo at level 3 for 12500: shop.confirm.part gives "Turbo level 3", and the
// question becomes "Buy Turbo level 3 for 12,500?" or "Turbo Stufe 3 für 12.500 kaufen?", the mark
// coming from shop.confirm.thousands. The space that ends "Level " belongs to the text: a figure
// put straight after it would otherwise read "Level3". Some words have one row in mixed case and
// another in capitals, so a new wording must go into both.
constexpr TextRow kRows[] = {
    {"shop.use_car", "Use this car", "Dieses Auto nutzen"},
    {"shop.in_usage", "In usage", "In Benutzung"},
    {"shop.buy", "Buy", "Kaufen"},
    // The question before a purchase; {what} is a car's name or a part and
    // its level, {price} the money with its thousands marked.
    {"shop.confirm.question", "Buy {what} for {price}?", "{what} für {price} kaufen?"},
    {"shop.confirm.part", "{part} level {level}", "{part} Stufe {level}"},
    {"shop.confirm.buy", "BUY", "KAUFEN"},
    {"shop.confirm.cancel", "CANCEL", "ABBRECHEN"},
    {"shop.confirm.short", "Not enough money: {price} short", "Zu wenig Geld: Es fehlen {price}"},
    {"shop.confirm.thousands", ",", "."},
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
    {"shop.tier.caption", "TIER", "KLASSE"},
    {"shop.back", "BACK", "ZURÜCK"},
    {"shop.salon", "CAR SALON", "AUTOHAUS"},
    {"shop.garage", "GARAGE", "GARAGE"},
    {"shop.workshop", "WORKSHOP", "WERKSTATT"},
    {"shop.engine", "ENGINE", "MOTOR"},
    {"shop.gearbox", "GEARBOX", "GETRIEBE"},
    {"shop.weight.caption", "WEIGHT", "GEWICHT"},
    {"shop.rating", "RATING", "WERTUNG"},
    {"shop.garage.hint", "The car on the stand is the car you race.",
     "Das Auto auf der Bühne fährst du im Rennen."},
    {"shop.nocar.title", "NO CAR YET", "NOCH KEIN AUTO"},
    {"shop.nocar.body", "Buy your first car in the car salon.",
     "Kauf dein erstes Auto im Autohaus."},
    {"shop.gain.engine", "ENGINE POWER", "MOTORLEISTUNG"},
    {"shop.gain.gearbox", "GEARBOX", "GETRIEBE"},
    {"shop.gain.weight", "WEIGHT SAVED", "GEWICHT GESPART"},
};

}  // namespace

// kRows sits in an unnamed namespace, so the other text files can use the same name without a
// clash, and this function is the only way to these rows from outside.
std::span<const TextRow> ShopTexts() { return kRows; }

}  // namespace content
