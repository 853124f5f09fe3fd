// Texts of the tutorial's hints, in the race and in the menu.
#include "content/localization/text_row.h"

namespace content {

namespace {

constexpr TextRow kRows[] = {
    {"tutorial.skip", "Skip", "Überspringen"},
    {"tutorial.race.gas", "HOLD THE GAS\nRev the engine up on the line.",
     "GAS GEDRÜCKT HALTEN\nDreh den Motor an der Linie hoch."},
    {"tutorial.race.wait", "WAIT FOR GREEN\nHold the needle near 5000 until the lights go.",
     "AUF GRÜN WARTEN\nHalte die Nadel bei etwa 5000, bis die Ampel umspringt."},
    {"tutorial.race.shift", "SHIFT UP NOW!\nThe needle is in the green band: tap to shift.",
     "JETZT HOCHSCHALTEN!\nDie Nadel steht im grünen Bereich: tippen zum Schalten."},
    {"tutorial.race.nitro", "PERFECT SHIFT!\nYour nitro is full. Fire it!",
     "PERFEKT GESCHALTET!\nDein Nitro ist voll. Zünde es!"},
    {"tutorial.race.finish", "FLAT OUT TO THE LINE\nShift on green and win the race.",
     "VOLLGAS BIS ZUM ZIEL\nSchalte bei Grün und gewinne das Rennen."},
    {"tutorial.menu.salon", "YOUR OWN CAR\nThe lent car went back. Open the salon.",
     "DEIN EIGENES AUTO\nDer Leihwagen ist zurück. Öffne den Autohandel."},
    {"tutorial.menu.buy", "BUY THIS CAR\nYour money is enough for this one.",
     "KAUF DIESES AUTO\nDein Geld reicht für dieses hier."},
    {"tutorial.menu.back", "GOOD CHOICE!\nHead back to the garage.",
     "GUTE WAHL!\nZurück in die Garage."},
    {"tutorial.menu.race", "TIME TO RACE\nOpen race selection.",
     "ZEIT ZUM RENNEN\nÖffne die Rennauswahl."},
    {"tutorial.menu.ranked", "CLIMB THE LADDER\nPick a ranked race.",
     "KLETTERE DIE RANGLISTE HOCH\nWähle ein Ranglistenrennen."},
    {"tutorial.menu.start", "START THE RACE\nEach ranked race costs one ticket.",
     "STARTE DAS RENNEN\nJedes Ranglistenrennen kostet ein Ticket."},
};

}  // namespace

std::span<const TextRow> TutorialTexts() { return kRows; }

}  // namespace content
