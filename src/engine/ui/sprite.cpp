/*
 * Cuts sprites out of textures and converts their pixel rectangle to texture coordinates; the
 * whole-texture overload works out the full rectangle and defers to the other Create, where bad
 * input is replaced rather than refused.
 */
#include "engine/ui/sprite.h"

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, std::string spriteName) {
    auto sprite = std::make_shared<Sprite>();
    // One white pixel takes the place of a null texture, so texture_ is set after Create, which
    // uvRect relies on.
    if (!texture) {
        Log::Error("UI: sprite '" + spriteName + "' made without a texture");
        texture = std::make_shared<Texture2D>(1, 1, Color::White());
    }
    const Rect bounds{0, 0, static_cast<float>(texture->width()),
                      static_cast<float>(texture->height())};
    sprite->rect_ = rect.Intersect(bounds);
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    // The texture's name has to be read before the move below empties the pointer.
    sprite->name = spriteName.empty() ? texture->name : std::move(spriteName);
    sprite->texture_ = std::move(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, std::string spriteName) {
    const Rect whole = texture ? Rect{0, 0, static_cast<float>(texture->width()),
                                      static_cast<float>(texture->height())}
                               : Rect{};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, 100.0f, std::move(spriteName));
}

Rect Sprite::uvRect() const {
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    // On a 256x128 texture, the rectangle {64, 32, 64, 64} gives {0.25, 0.25, 0.25, 0.5}.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
