#pragma once
// One translated text of the game: its key and its text in every language
// the game ships. Each area of the game keeps its rows in a file of its own
// (race_texts.cpp, menu_texts.cpp, ...), so the people who build a screen add
// its texts without touching anyone else's.
//
// Keys are short dotted names ("race.perfect"); a key is what a player sees
// when a table is missing, so it should still read as what it stands for. A
// text may hold line breaks ("\n"); a key may hold neither a line break nor
// the table's " = " separator.

#include <span>
#include <string_view>

namespace content {

struct TextRow {
    std::string_view key;
    std::string_view english;
    std::string_view german;
};

// The rows of each area, in the order the language files list them.
std::span<const TextRow> RaceTexts();
std::span<const TextRow> MenuTexts();
std::span<const TextRow> ShopTexts();
std::span<const TextRow> TutorialTexts();
std::span<const TextRow> NoticeTexts();
std::span<const TextRow> SaveNoticeTexts();
std::span<const TextRow> ServiceTexts();
std::span<const TextRow> StripTexts();
std::span<const TextRow> DynoTexts();
std::span<const TextRow> QuitTexts();
std::span<const TextRow> FigureTexts();

}  // namespace content
