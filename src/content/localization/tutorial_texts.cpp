// Texts of the tutorial's hints, in the race and in the menu.
#include "content/localization/text_row.h"

namespace content {

namespace {

// Each hint is a pair of rows: a headline, and a line below it whose key is the headline's key
// plus ".body", as in tutorial.race.gas and tutorial.race.gas.body. Renaming one means renaming
// the other. Only tutorial.skip stands alone. The second part of the key tells the race hints from
// the menu hints, so tutorial.menu.race is a menu hint about opening the race selection. The
// ticket price in tutorial.menu.start.body is plain text and has to be kept in step by hand.
constexpr TextRow kRows[] = {
    {"tutorial.skip", "Skip", "Überspringen"},
    {"tutorial.race.gas", "HOLD THE GAS", "GAS GEDRÜCKT HALTEN"},
    {"tutorial.race.gas.body", "Rev the engine up on the line.",
     "Dreh den Motor an der Linie hoch."},
    {"tutorial.race.wait", "WAIT FOR GREEN", "AUF GRÜN WARTEN"},
    {"tutorial.race.wait.body", "Keep holding: the needle stays in the green until the lights go.",
     "Weiter halten: die Nadel bleibt im Grünen, bis die Ampel umspringt."},
    {"tutorial.race.shift", "SHIFT UP NOW!", "JETZT HOCHSCHALTEN!"},
    {"tutorial.race.shift.body", "The needle is in the green band: tap to shift.",
     "Die Nadel steht im grünen Bereich: tippen zum Schalten."},
    {"tutorial.race.nitro", "PERFECT SHIFT!", "PERFEKT GESCHALTET!"},
    {"tutorial.race.nitro.body", "Your nitro is full. Fire it!", "Dein Nitro ist voll. Zünde es!"},
    {"tutorial.race.finish", "FLAT OUT TO THE LINE", "VOLLGAS BIS ZUM ZIEL"},
    {"tutorial.race.finish.body", "Shift on green and win the race.",
     "Schalte bei Grün und gewinne das Rennen."},
    {"tutorial.menu.salon", "YOUR OWN CAR", "DEIN EIGENES AUTO"},
    {"tutorial.menu.salon.body", "The lent car went back. Open the salon.",
     "Der Leihwagen ist zurück. Öffne das Autohaus."},
    {"tutorial.menu.buy", "BUY THIS CAR", "KAUF DIESES AUTO"},
    {"tutorial.menu.buy.body", "Your money is enough for this one.",
     "Dein Geld reicht für dieses hier."},
    {"tutorial.menu.back", "GOOD CHOICE!", "GUTE WAHL!"},
    {"tutorial.menu.back.body", "Head back to the garage.", "Zurück in die Garage."},
    {"tutorial.menu.race", "TIME TO RACE", "ZEIT ZUM RENNEN"},
    {"tutorial.menu.race.body", "Open race selection.", "Öffne die Rennauswahl."},
    {"tutorial.menu.ranked", "CLIMB THE LADDER", "KLETTERE DIE RANGLISTE HOCH"},
    {"tutorial.menu.ranked.body", "Pick a ranked race.", "Wähle ein Ranglistenrennen."},
    {"tutorial.menu.start", "START THE RACE", "STARTE DAS RENNEN"},
    {"tutorial.menu.start.body", "Each ranked race costs one ticket.",
     "Jedes Ranglistenrennen kostet ein Ticket."},
};

}  // namespace

// The span keeps the order in which the rows are written above, so moving a row moves it for
// whoever walks the list. Nothing here checks for a key used twice.
std::span<const TextRow> TutorialTexts() { return kRows; }

}  // namespace content
