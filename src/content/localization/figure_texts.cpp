// How figures are written in each language: the decimal mark, the speed
// units and the names of the keys (uikit/figures.h reads them).
#include "content/localization/text_row.h"

namespace content {

namespace {

// Each row holds a key, the English text and the German one, in that order. The decimal mark is a
// row like the others: 1.5 in English reads 1,5 in German. A row is needed even where both
// languages agree, as with "Tab", since the table has no shared column.
constexpr TextRow kRows[] = {
    {"figure.decimal", ".", ","},
    {"figure.kmh", "km/h", "km/h"},
    {"figure.mph", "mph", "mph"},
    {"key.Space", "Space", "Leertaste"},
    {"key.Return", "Enter", "Eingabe"},
    {"key.Escape", "Escape", "Esc"},
    {"key.Backspace", "Backspace", "Rücktaste"},
    {"key.Tab", "Tab", "Tab"},
    {"key.Delete", "Delete", "Entf"},
    {"key.UpArrow", "Up", "Hoch"},
    {"key.DownArrow", "Down", "Runter"},
    {"key.LeftArrow", "Left", "Links"},
    {"key.RightArrow", "Right", "Rechts"},
    {"key.LeftShift", "Left Shift", "Umschalt links"},
    {"key.RightShift", "Right Shift", "Umschalt rechts"},
    {"key.LeftControl", "Left Ctrl", "Strg links"},
    {"key.RightControl", "Right Ctrl", "Strg rechts"},
    {"key.LeftAlt", "Left Alt", "Alt links"},
    {"key.RightAlt", "Right Alt", "Alt rechts"},
    {"key.GamepadA", "Pad A", "Pad A"},
    {"key.GamepadB", "Pad B", "Pad B"},
    {"key.GamepadX", "Pad X", "Pad X"},
    {"key.GamepadY", "Pad Y", "Pad Y"},
    {"key.GamepadStart", "Pad Start", "Pad Start"},
    {"key.GamepadRightTrigger", "Pad RT", "Pad RT"},
};

}  // namespace

// The span takes its length from the array, so a new row needs no change here.
std::span<const TextRow> FigureTexts() { return kRows; }

}  // namespace content
