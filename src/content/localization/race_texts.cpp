// Texts of the race screen and the result screen.
#include "content/localization/text_row.h"

namespace content {

namespace {

constexpr TextRow kRows[] = {
    {"race.go", "Go", "Los"},
    {"race.neutral", "N", "N"},
    {"race.perfect", "PERFECT", "PERFEKT"},
    {"race.early", "EARLY", "ZU FRÜH"},
    {"race.late", "LATE", "ZU SPÄT"},
    {"race.hold_gas", "Hold the gas", "Gas halten"},
    {"race.gas", "GAS", "GAS"},
    {"race.nitro", "NITRO", "NITRO"},
    {"race.gear_up", "GEAR +", "GANG +"},
    {"race.gear_down", "GEAR -", "GANG -"},
    {"race.restart", "Restart", "Neustart"},
    {"race.menu", "Menu", "Menü"},
    {"race.you_won", "You won!", "Gewonnen!"},
    {"race.you_lost", "You lost", "Verloren"},
    {"race.boss_defeated", "Boss defeated!", "Boss besiegt!"},
    {"race.prize", "Prize", "Preisgeld"},
    {"race.time", "Time", "Zeit"},
    {"race.matching", "Matching...", "Suche Gegner..."},
    {"race.boss_lost", "Told you not to challenge me! That's what you get for messing with me!",
     "Ich hab dich gewarnt! Das hast du davon, dich mit mir anzulegen!"},
    {"race.boss_won_again",
     "This is not over yet! I will get you next time! Or are you too scared?",
     "Das ist noch nicht vorbei! Nächstes Mal kriege ich dich! Oder hast du etwa Angst?"},
    {"race.boss_won_best", "That's it! You are the best in the city, nobody can deny it.",
     "Das war's! Du bist der Beste der Stadt, das kann keiner bestreiten."},
    {"race.boss_won_friend",
     "You have defeated me ?? How is this even possible! My friend will crush you anyway!",
     "Du hast mich besiegt ?? Wie ist das überhaupt möglich! Mein Freund macht dich trotzdem "
     "fertig!"},
};

}  // namespace

std::span<const TextRow> RaceTexts() { return kRows; }

}  // namespace content
