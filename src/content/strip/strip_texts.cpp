// The words of the time slip, run chart, odds line, personal bests and
// controls page.

#include "content/localization/text_row.h"

namespace content {
namespace {

// Each row holds a key, the English text and the German text, in that order; swapping the last two
// would compile and show the wrong language. Texts that read the same in both languages, such as
// "60 ft", still fill both columns. Phrases such as "win by" and "is already bound to" hold no
// placeholder, so the number or name that completes them has to be joined on by the code that
// shows them. The chart legend's marks (—, ▬, ○, ▼, ▲) are part of the texts, so a new translation
// must carry them too, and the font needs those glyphs.
constexpr TextRow kRows[] = {
    {"strip.odds.perfect", "Perfect shifts", "Perfekte Schaltung"},
    {"strip.odds.good", "Good", "Gut"},
    {"strip.odds.average", "Average", "Mittel"},
    {"strip.odds.win", "win by", "Sieg mit"},
    {"strip.odds.lose", "lose by", "Niederlage mit"},
    {"strip.odds.nofinish", "no finish", "kein Ziel"},
    {"strip.odds.working", "Working out your odds...", "Deine Chancen werden berechnet..."},
    {"strip.slip.button", "TIME SLIP", "ZEITZETTEL"},
    {"strip.slip.close", "CLOSE", "SCHLIESSEN"},
    {"strip.slip.you", "YOU", "DU"},
    {"strip.slip.rival", "RIVAL", "GEGNER"},
    {"strip.slip.reaction", "R/T", "R/T"},
    {"strip.slip.ft60", "60 ft", "60 ft"},
    {"strip.slip.ft330", "330 ft", "330 ft"},
    {"strip.slip.eighth", "1/8 mile", "1/8 Meile"},
    {"strip.slip.trap", "trap", "Endgeschw."},
    {"strip.slip.ft1000", "1000 ft", "1000 ft"},
    {"strip.slip.quarter", "1/4 mile", "1/4 Meile"},
    {"strip.slip.wonby", "WON BY", "GEWONNEN MIT"},
    {"strip.slip.lostby", "LOST BY", "VERLOREN MIT"},
    {"strip.slip.unopposed", "RIVAL DID NOT FINISH", "GEGNER NICHT IM ZIEL"},
    {"strip.slip.nofinish", "NO FINISH", "KEIN ZIEL"},
    {"strip.slip.footer", "times from the green light, to the thousandth",
     "Zeiten ab Grün, auf die Tausendstel"},
    {"strip.chart.title", "RUN CHART", "LAUFDIAGRAMM"},
    {"strip.chart.rpm", "— engine rpm", "— Drehzahl"},
    {"strip.chart.speed", "— your speed", "— dein Tempo"},
    {"strip.chart.rival", "— rival speed", "— Tempo Gegner"},
    {"strip.chart.band", "▬ perfect band", "▬ perfekter Bereich"},
    {"strip.chart.perfect", "○ perfect shift", "○ perfekt geschaltet"},
    {"strip.chart.early", "▼ early shift", "▼ zu früh geschaltet"},
    {"strip.chart.late", "▲ late shift", "▲ zu spät geschaltet"},
    {"strip.chart.nitroKey", "| nitro", "| Nitro"},
    {"strip.chart.launch", "LAUNCH", "START"},
    {"strip.chart.nitro", "NITRO", "NITRO"},
    {"strip.chart.rpmAxis", "rpm", "U/min"},
    {"strip.chart.kmhAxis", "km/h", "km/h"},
    {"strip.best.new", "NEW BEST", "NEUE BESTZEIT"},
    {"strip.best.title", "PERSONAL BESTS · 1/4 MILE", "BESTZEITEN · 1/4 MEILE"},
    {"strip.best.none", "No runs with this car yet.", "Mit diesem Auto noch keine Läufe."},
    {"strip.track.city", "City", "Stadt"},
    {"strip.track.industrial", "Industrial", "Industrie"},
    {"strip.track.harbour", "Harbour", "Hafen"},
    {"strip.track.desert", "Desert", "Wüste"},
    {"strip.controls.open", "CONTROLS", "STEUERUNG"},
    {"strip.controls.title", "CONTROLS", "STEUERUNG"},
    {"strip.controls.first", "FIRST", "ERSTE"},
    {"strip.controls.second", "SECOND", "ZWEITE"},
    {"strip.controls.clear", "×", "×"},
    {"strip.controls.press", "press...", "drücken..."},
    {"strip.controls.hint", "Click a binding, then press a key or controller button.",
     "Belegung anklicken, dann Taste oder Controller-Knopf drücken."},
    {"strip.controls.waiting", "Press a key or controller button (click again to cancel).",
     "Taste oder Controller-Knopf drücken (erneut klicken bricht ab)."},
    {"strip.controls.taken", "is already bound to", "ist schon belegt mit"},
    {"strip.controls.restored", "Default controls restored.",
     "Standardsteuerung wiederhergestellt."},
    {"strip.controls.defaults", "RESTORE DEFAULTS", "STANDARD"},
    {"strip.controls.done", "DONE", "FERTIG"},
    {"strip.action.Gas", "Gas", "Gas"},
    {"strip.action.GearUp", "Gear up", "Hochschalten"},
    {"strip.action.GearDown", "Gear down", "Runterschalten"},
    {"strip.action.Nitro", "Nitro", "Nitro"},
    {"strip.action.Restart", "Restart", "Neustart"},
    {"strip.action.Menu", "Menu", "Menü"},
};

}  // namespace

// Hands out a view of the table, not a copy. The rows have static storage, so the span stays valid
// for the whole run, and being constexpr they are ready even for a caller that runs during static
// initialisation. The span takes its length from the array, so a row added above is included
// without a count to update. The table itself is local to this source file, which makes this
// function the way in for other code.
std::span<const TextRow> StripTexts() { return kRows; }

}  // namespace content
