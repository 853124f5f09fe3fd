#pragma once
// A texture drawn in the object's rectangle without a sprite: `uvRect`
// (0..1 texture coordinates) picks the part shown.

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"
#include "engine/ui/texture2d.h"

namespace engine {

class RawImage final : public Graphic {
  public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};

    const char* TypeName() const override { return "RawImage"; }
};

}  // namespace engine
