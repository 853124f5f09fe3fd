// Texts of the menu: main panel, race selection, top panel, settings, the
// final victory panel.
#include "content/localization/text_row.h"

namespace content {

namespace {

constexpr TextRow kRows[] = {
    {"startup.loading", "Loading", "Wird geladen"},
    {"menu.garage", "GARAGE", "GARAGE"},
    {"menu.race", "Race", "Rennen"},
    {"menu.salon", "Car salon", "Autohaus"},
    {"menu.workshop", "Workshop", "Werkstatt"},
    {"menu.tickets", "Tickets", "Tickets"},
    {"menu.settings", "Settings", "Einstellungen"},
    {"menu.training", "Training", "Training"},
    {"menu.back", "Back", "Zurück"},
    {"menu.start", "Start", "Start"},
    {"menu.sound", "Sound", "Ton"},
    {"menu.language", "Language", "Sprache"},
    {"menu.unknown_user", "Unknown User", "Unbekannter Fahrer"},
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
    {"menu.chapter", "Chapter", "Kapitel"},
    {"menu.finish.title", "Congratulations!", "Herzlichen Glückwunsch!"},
    {"menu.finish.message",
     "You have defeated all bosses!\n\nWe hope that you enjoyed our game.\n\nTill we add new "
     "chapters you can race in ranking race and try to unlock all cars!\n\nThank you for "
     "playing.",
     "Du hast alle Bosse besiegt!\n\nWir hoffen, unser Spiel hat dir gefallen.\n\nBis wir neue "
     "Kapitel hinzufügen, kannst du in Ranglistenrennen fahren und alle Autos freischalten!\n\n"
     "Danke fürs Spielen."},
};

}  // namespace

std::span<const TextRow> MenuTexts() { return kRows; }

}  // namespace content
