// Texts of the tutorial's hints, in the race and in the menu.
#include "content/localization/text_row.h"

namespace content {

namespace {

constexpr TextRow kRows[] = {
    {"tutorial.skip", "Skip", "Überspringen"},
};

}  // namespace

std::span<const TextRow> TutorialTexts() { return kRows; }

}  // namespace content
