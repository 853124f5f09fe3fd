#pragma once
// A picture cut from a texture: the pixel rectangle it covers and its pivot.
// Sprites are assets, so portraits and icons register under a resource path
// ("Bosses/Boss1") and images share them.

#include <memory>
#include <string>

#include "engine/core/resources.h"
#include "engine/ui/rect.h"
#include "engine/ui/texture2d.h"

namespace engine {

class Sprite final : public Asset {
  public:
    // `rect` in texture pixels, clipped to the texture; `pivot` in 0..1 of it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f,
                                          std::string spriteName = {});
    // The whole texture, centred pivot; the sprite takes the texture's name
    // unless given one.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture,
                                          std::string spriteName = {});

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The rectangle in 0..1 texture coordinates, for the renderer.
    Rect uvRect() const;

  private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
