#pragma once
// How a canvas maps its units to screen pixels. With ScaleWithScreenSize the
// layout is designed at `referenceResolution` and scaled with the screen:
// `matchWidthOrHeight` 0 follows the width, 1 the height, and values between
// blend the two on a logarithmic scale, so a screen twice as wide and half as
// high comes out at scale 1 with 0.5.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize fits a screen of another shape: blend width and
// height by matchWidthOrHeight, or Expand so the canvas is never smaller
// than the reference in either direction (a layout made for the reference
// then fits every shape, with room to spare along one side).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class CanvasScaler final : public Component {
  public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    // Canvas units to pixels for a screen of this size; never zero or negative.
    float ScaleFor(float screenWidth, float screenHeight) const;

    const char* TypeName() const override { return "CanvasScaler"; }
};

}  // namespace engine
