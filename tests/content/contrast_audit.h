#pragma once
// Reads what the canvases draw this frame, in the order the window draws it,
// and measures every text and picture against what is drawn behind it: the
// graphics below it at the same spot down to the first opaque one, laid over
// each other with their alpha as the renderer blends them, over the 3D view
// (taken as the main camera's clear colour) where no opaque graphic is
// below. A text is measured at the middle of each of its lines, a picture
// along its outline, where its shape meets what surrounds it; a spot that a
// later graphic hides or veils (half opaque or more) is not measured.
//
// Text needs 4.5:1; large text (kLargeTextSize and up: the button labels,
// titles and readouts of the art notes) and pictures need 3:1.
//
// The same walk finds texts that do not show in full: lines dropped because
// the rectangle is too low, words broken in the middle without a hyphen, and
// lines wider than their rectangle.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text_layout.h"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

namespace contrast {

inline constexpr float kTextRatio = 4.5f;
inline constexpr float kLargeRatio = 3.0f;
inline constexpr int kLargeTextSize = 22;

// Relative luminance of an sRGB colour (alpha ignored), 0..1.
double Luminance(engine::Color c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double Ratio(engine::Color a, engine::Color b);
// `top` blended over `below` as the renderer blends it; `below`'s alpha is kept.
engine::Color Over(engine::Color top, engine::Color below);
std::string HexOf(engine::Color c);

struct Finding {
    std::string path;  // the graphic's object, from its root
    std::string what;  // the text, or the picture's sprite
    double ratio = 0;
    double required = 0;
    engine::Color foreground, background;  // as drawn, opaque
};

struct CutText {
    std::string path;
    std::string text;
    std::string why;
};

struct Audit {
    std::vector<Finding> failures;
    std::vector<CutText> cut;
    // The lowest ratio met by a text and by a picture, and where.
    Finding worstText, worstPicture;
    int textsMeasured = 0, picturesMeasured = 0;
};

// Measures a text's glyphs for its layout, as the window does with its font;
// empty: the font-free estimate.
using AdvanceFor = std::function<engine::GlyphAdvance(const engine::Text&)>;
// Sprites drawn as grounds (a dial's face, a panel's rounded body), measured
// as what is behind, not as pictures; empty: every sprite is a picture.
using IsGround = std::function<bool(const engine::Sprite&)>;

Audit AuditScreen(const AdvanceFor& advanceFor = {}, const IsGround& isGround = {});

std::string Describe(const Finding& f);

}  // namespace contrast
