// Texts of the advert cards and the rewarded-video button.
#include "content/localization/text_row.h"

namespace content {

namespace {

constexpr TextRow kRows[] = {
    {"ads.close", "Close", "Schließen"},
};

}  // namespace

std::span<const TextRow> ServiceTexts() { return kRows; }

}  // namespace content
