// Texts of the menu: main panel, race selection, top panel, settings, the
// final victory panel.
#include "content/localization/text_row.h"

namespace content {

namespace {

// Each row is key, English, German; BuildLanguageFile picks the column, so swapping the two texts
// would show them in the wrong language. Rows with equal English are not interchangeable:
// "menu.settings" is OPTIONEN in German, "menu.settings.title" is EINSTELLUNGEN. Figures such as
// "of 25" or "10 minutes" are plain words, so a change to what they tell has to be made here by
// hand, in both columns. Long texts are split into neighbouring literals, which C++ joins with
// nothing between them, so the space must sit inside one, as in "Minuten " before "zurück.".
constexpr TextRow kRows[] = {
    {"startup.loading", "Loading", "Wird geladen"},
    {"menu.race", "Race", "Rennen"},
    // The main panel's tiles and the top strip.
    {"menu.race.tile", "RACE", "RENNEN"},
    {"menu.salon", "SALON", "AUTOHAUS"},
    {"menu.garage", "GARAGE", "GARAGE"},
    {"menu.workshop", "WORKSHOP", "WERKSTATT"},
    {"menu.tickets", "TICKETS", "TICKETS"},
    {"menu.settings", "SETTINGS", "OPTIONEN"},
    {"menu.settings.tile", "SETTINGS", "OPTIONEN"},
    {"menu.caption.money", "MONEY", "GELD"},
    {"menu.caption.tickets", "TICKETS", "TICKETS"},
    {"menu.caption.tier", "TIER", "KLASSE"},
    {"menu.caption.rating", "RATING", "WERTUNG"},
    {"menu.stats.title", "CAR STATS", "AUTODATEN"},
    {"menu.stats.mark", "RATING", "WERTUNG"},
    {"menu.stats.engine", "ENGINE", "MOTOR"},
    {"menu.stats.gearbox", "GEARBOX", "GETRIEBE"},
    {"menu.stats.weight", "WEIGHT", "GEWICHT"},
    // The race screen.
    {"menu.chapter.1", "CHAPTER 1  ·  CITY NIGHT", "KAPITEL 1  ·  STADT BEI NACHT"},
    {"menu.chapter.2", "CHAPTER 2  ·  INDUSTRIAL NIGHT", "KAPITEL 2  ·  INDUSTRIE BEI NACHT"},
    {"menu.chapter.3", "CHAPTER 3  ·  HARBOUR NIGHT", "KAPITEL 3  ·  HAFEN BEI NACHT"},
    {"menu.back", "◀  BACK", "◀  ZURÜCK"},
    {"menu.training", "TRAINING", "TRAINING"},
    {"menu.ladder.place", "LADDER PLACE", "RANGLISTENPLATZ"},
    {"menu.ladder.of", "of 25", "von 25"},
    {"menu.ranked.button", "RANKED RACE", "RANGLISTENRENNEN"},
    {"menu.boss.next", "NEXT BOSS", "NÄCHSTER BOSS"},
    {"menu.boss.button", "BOSS RACE", "BOSSRENNEN"},
    {"menu.boss.wins", "Wins needed to beat the boss", "Nötige Siege gegen den Boss"},
    {"menu.prize", "PRIZE", "PREISGELD"},
    {"menu.difficulty", "DIFFICULTY", "SCHWIERIGKEIT"},
    {"menu.distance", "1/4 MILE", "1/4 MEILE"},
    {"menu.start", "START", "START"},
    {"menu.start.cost", "1 TICKET", "1 TICKET"},
    // The settings and the tickets dialogs.
    {"menu.settings.title", "SETTINGS", "EINSTELLUNGEN"},
    {"menu.sound", "SOUND", "TON"},
    {"menu.language", "LANGUAGE", "SPRACHE"},
    {"menu.speed_unit", "SPEED IN", "TEMPO IN"},
    {"menu.shift_cue.on", "SHIFT CUE ON", "SCHALTHILFE AN"},
    {"menu.shift_cue.off", "SHIFT CUE OFF", "SCHALTHILFE AUS"},
    {"menu.close", "CLOSE", "SCHLIESSEN"},
    {"menu.tickets.title", "RACE TICKETS", "RENNTICKETS"},
    {"menu.tickets.body",
     "Every career race costs one ticket.\nA spent ticket comes back every 10 minutes.",
     "Jedes Karriererennen kostet ein Ticket.\nEin verbrauchtes Ticket kommt alle 10 Minuten "
     "zurück."},
    {"menu.tickets.full", "All your tickets are here.", "Alle Tickets sind da."},
    {"menu.tickets.next", "NEXT TICKET IN", "NÄCHSTES TICKET IN"},
    // The player's name until one is known: never "unknown".
    {"menu.unknown_user", "Driver", "Fahrer"},
    {"menu.no_car", "No car yet — visit the salon", "Noch kein Auto — ab ins Autohaus"},
    {"menu.tier_too_low", "You car tier is too low for this chapter!",
     "Die Klasse deines Autos ist zu niedrig für dieses Kapitel!"},
    {"menu.ranked_race", "Ranked Race\n\nFight for better places and become number 1!",
     "Ranglistenrennen\n\nKämpfe um bessere Plätze und werde die Nummer 1!"},
    {"menu.ranked_race_top",
     "Ranked Race\n\nYou are already number 1 but you can still race with others.",
     "Ranglistenrennen\n\nDu bist schon die Nummer 1, kannst aber weiter gegen andere fahren."},
    {"menu.boss_race", "BOSS\n\nBest drivers in city! Can you handle the challange?",
     "BOSS\n\nDie besten Fahrer der Stadt! Nimmst du die Herausforderung an?"},
    {"menu.difficulty.easy", "Easy", "Leicht"},
    {"menu.difficulty.medium", "Medium", "Mittel"},
    {"menu.difficulty.hard", "Hard", "Schwer"},
    {"menu.difficulty.crazy", "Crazy", "Irre"},
    {"menu.finish.title", "Congratulations!", "Herzlichen Glückwunsch!"},
    {"menu.finish.message",
     "You have defeated all bosses!\n\nWe hope that you enjoyed our game.\n\nTill we add new "
     "chapters you can race in ranking race and try to unlock all cars!\n\nThank you for "
     "playing.",
     "Du hast alle Bosse besiegt!\n\nWir hoffen, unser Spiel hat dir gefallen.\n\nBis wir neue "
     "Kapitel hinzufügen, kannst du in Ranglistenrennen fahren und alle Autos freischalten!\n\n"
     "Danke fürs Spielen."},
    {"menu.finish.credits", "Shiftpoint · made with care by the Shiftpoint team",
     "Shiftpoint · mit Liebe gemacht vom Shiftpoint-Team"},
};

}  // namespace

// Hands out a view of the static table without copying it; the rows live as long as the program,
// so the span may be kept. The anonymous namespace lets each text file have a kRows of its own,
// and this function is how the others reach this one. AllTextAreas lists it after RaceTexts, and
// BuildLanguageFile writes each row as key, separator, text and a line end. The two line breaks
// after "Ranked Race" in "menu.ranked_race" are written there as the four characters \n\n, which
// keeps the row on one line.
std::span<const TextRow> MenuTexts() { return kRows; }

}  // namespace content
