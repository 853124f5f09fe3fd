#pragma once
// A sprite drawn in the object's rectangle, tinted by its colour. A filled
// image shows only the part its fill amount uncovers (image_fill.h): gauges,
// bars and loading rings.

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };

class Image final : public Graphic {
  public:
    std::shared_ptr<Sprite> sprite;
    // Shown instead of `sprite` while set; `sprite` is kept for later.
    std::shared_ptr<Sprite> overrideSprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const std::shared_ptr<Sprite>& activeSprite() const {
        return overrideSprite ? overrideSprite : sprite;
    }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number empties the image.
    void SetFillAmount(float amount);

    // What the renderer draws, in the rectangle's coordinates.
    UiGeometry Geometry() const;

    const char* TypeName() const override { return "Image"; }

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
