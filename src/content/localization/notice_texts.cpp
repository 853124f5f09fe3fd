// Texts of notices and dialogs that can show over any screen.
#include "content/localization/text_row.h"

namespace content {

namespace {

constexpr TextRow kRows[] = {
    {"notice.ok", "OK", "OK"},
    {"notice.cancel", "Cancel", "Abbrechen"},
    {"sound.noDevice", "No sound device found: the game plays without sound",
     "Kein Audiogerät gefunden: das Spiel läuft ohne Ton"},
    {"sound.unavailable", "SOUND UNAVAILABLE", "TON NICHT VERFÜGBAR"},
};

}  // namespace

std::span<const TextRow> NoticeTexts() { return kRows; }

}  // namespace content
