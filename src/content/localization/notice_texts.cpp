// Texts of notices and dialogs that can show over any screen.
#include "content/localization/text_row.h"

namespace content {

namespace {

constexpr TextRow kRows[] = {
    {"notice.ok", "OK", "OK"},
    {"notice.cancel", "Cancel", "Abbrechen"},
};

}  // namespace

std::span<const TextRow> NoticeTexts() { return kRows; }

}  // namespace content
