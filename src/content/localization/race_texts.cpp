// Texts of the race screen and the result screen.
#include "content/localization/text_row.h"

namespace content {

namespace {

// The fields are filled by position as key, English, German. All three are string views, so
// swapped languages still compile. So does a lost comma: "YOU WON" "GEWONNEN" would join into the
// English text and leave the German one empty. The long texts use that joining on purpose, which
// is why a piece that breaks between words ends in a space. Names in braces must be spelled alike
// in both languages. With 2, 3 and Boss 4 put in, race.boss_won_advice reads "2 of 3 wins against
// Boss 4: win again to beat them."
constexpr TextRow kRows[] = {
    {"race.go", "Go", "Los"},
    {"race.neutral", "N", "N"},
    {"race.perfect", "PERFECT", "PERFEKT"},
    {"race.early", "EARLY", "ZU FRÜH"},
    {"race.late", "LATE", "ZU SPÄT"},
    {"race.hold_gas", "Hold the gas to rev", "Gas halten"},
    {"race.gas", "GAS", "GAS"},
    {"race.nitro", "NITRO", "NITRO"},
    {"race.no_nitro", "No nitro on this car: the workshop sells it.",
     "Kein Nitro in diesem Auto: die Werkstatt verkauft es."},
    {"race.gear_up", "▲\nSHIFT UP", "▲\nHOCH"},
    {"race.gear_down", "▼\nDOWN", "▼\nRUNTER"},
    {"race.restart_tile", "↻ RESTART", "↻ NEUSTART"},
    {"race.you", "YOU", "DU"},
    {"race.rival", "RIVAL", "GEGNER"},
    {"race.training", "TRAINING", "TRAINING"},
    {"race.first_race", "FIRST RACE", "ERSTES RENNEN"},
    {"race.rank", "RANK", "PLATZ"},
    {"race.boss", "BOSS", "BOSS"},
    {"race.restart", "RESTART", "NEUSTART"},
    {"race.menu", "MENU", "MENÜ"},
    {"race.you_won", "YOU WON", "GEWONNEN"},
    {"race.you_lost", "YOU LOST", "VERLOREN"},
    {"race.won_line", "First across the line.", "Als Erster über der Linie."},
    {"race.lost_line", "Launch in the green, shift in the green, then try again.",
     "Im Grünen starten, im Grünen schalten, dann noch einmal."},
    {"race.chapter_bosses", "CHAPTER BOSSES", "BOSSE DES KAPITELS"},
    {"race.beaten", "BEATEN", "BESIEGT"},
    {"race.locked", "LOCKED", "GESPERRT"},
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
    {"race.boss_beaten", "BOSS BEATEN", "BOSS BESIEGT"},
    {"race.boss_name", "Boss {rank}", "Boss {rank}"},
    {"race.boss_lost_advice",
     "{boss} is still ahead: {wins} of {needed} wins. Launch and shift in the green, upgrade in "
     "the workshop, then race again.",
     "{boss} liegt noch vorn: {wins} von {needed} Siegen. Im Grünen starten und schalten, in der "
     "Werkstatt aufrüsten, dann noch einmal."},
    {"race.boss_won_advice", "{wins} of {needed} wins against {boss}: win again to beat them.",
     "{wins} von {needed} Siegen gegen {boss}: gewinne wieder, um ihn zu schlagen."},
    {"race.boss_beaten_advice", "{boss} is beaten: the next boss of the chapter is open.",
     "{boss} ist besiegt: der nächste Boss des Kapitels ist offen."},
    {"race.boss_top_beaten_advice", "The chapter's top boss is beaten: this track is yours.",
     "Der stärkste Boss des Kapitels ist besiegt: diese Strecke gehört dir."},
};

}  // namespace

// The array turns into a span whose length comes from the array itself, so a new row needs no
// count changed anywhere. Nothing is copied: the span points into kRows, and the rows point at
// string literals. Both last as long as the program, so a caller may keep the span or a single
// view and has nothing to free.
std::span<const TextRow> RaceTexts() { return kRows; }

}  // namespace content
