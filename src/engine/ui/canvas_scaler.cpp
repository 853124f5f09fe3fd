/*
 * Works out the pixels per canvas unit, mixing the width and height ratios as base-2 logarithms.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    float scale = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0.0f &&
        referenceResolution.y > 0.0f) {
        // A 1600x600 screen against 800x600 gives logs 1 and 0: a match of 0.5 scales by about
        // 1.41, Expand by 1.
        const float logWidth = std::log2(screenWidth / referenceResolution.x);
        const float logHeight = std::log2(screenHeight / referenceResolution.y);
        scale = screenMatchMode == ScreenMatchMode::Expand
                    ? std::exp2(std::min(logWidth, logHeight))
                    : std::exp2(LerpUnclamped(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
    }
    // A zero-sized screen gives infinite logs, and the zero or NaN they lead to becomes 1 here.
    return scale > 1e-4f && std::isfinite(scale) ? scale : 1.0f;
}

}  // namespace engine
