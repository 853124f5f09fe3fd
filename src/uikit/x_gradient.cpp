/*
 * Bakes a vertical two-colour gradient into a texture and shows it through the image's override
 * sprite. Refresh does the baking and remembers its inputs; LateUpdate compares them with the
 * current ones and bakes again on a difference, and OnDisable takes the override away.
 */
#include "uikit/x_gradient.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/texture2d.h"

namespace {

std::shared_ptr<engine::Texture2D> BakeRamp(const XGradient& gradient) {
    const int height = XGradient::kRampHeight;
    auto texture = std::make_shared<engine::Texture2D>(1, height);
    for (int y = 0; y < height; ++y) {
        // Row 0 is the bottom and row 63 gives exactly 1, the top colour; hence the division by
        // height - 1.
        texture->SetPixel(0, y, gradient.ShadeAt(static_cast<float>(y) / (height - 1)));
    }
    return texture;
}

// The sprite's own pixels, each row multiplied by its shade; alpha kept.
std::shared_ptr<engine::Texture2D> BakeOver(const XGradient& gradient,
                                            const engine::Sprite& sprite) {
    // The sprite may cover only part of its texture, so reading starts at the rectangle's corner.
    // Sizes are raised to at least 1 to avoid an empty texture.
    const engine::Rect r = sprite.rect();
    const int x0 = static_cast<int>(r.x);
    const int y0 = static_cast<int>(r.y);
    const int width = std::max(1, static_cast<int>(r.width));
    const int height = std::max(1, static_cast<int>(r.height));
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    const engine::Texture2D& source = *sprite.texture();
    for (int y = 0; y < height; ++y) {
        const engine::Color shade =
            gradient.ShadeAt(height > 1 ? static_cast<float>(y) / (height - 1) : 1.0f);
        for (int x = 0; x < width; ++x) {
            engine::Color c = source.GetPixel(x0 + x, y0 + y);
            c.r *= shade.r;
            c.g *= shade.g;
            c.b *= shade.b;
            texture->SetPixel(x, y, c);
        }
    }
    return texture;
}

}  // namespace

engine::Color XGradient::ShadeAt(float height) const {
    engine::Color c = engine::Color::Lerp(bottomColor, topColor, height);
    // The alpha of the two gradient colours is ignored.
    c.a = 1.0f;
    return c;
}

void XGradient::Refresh() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    bakedFrom_ = image->sprite;
    bakedTop_ = topColor;
    bakedBottom_ = bottomColor;
    std::shared_ptr<engine::Texture2D> texture =
        bakedFrom_ && bakedFrom_->texture() ? BakeOver(*this, *bakedFrom_) : BakeRamp(*this);
    baked_ = engine::Sprite::Create(std::move(texture), "XGradient");
    // The image's own sprite is left alone; writing the result there would make LateUpdate see a
    // change and shade the shaded picture again.
    image->overrideSprite = baked_;
}

void XGradient::OnEnable() { Refresh(); }

void XGradient::LateUpdate() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    if (image->sprite != bakedFrom_ || topColor != bakedTop_ || bottomColor != bakedBottom_) {
        Refresh();
    }
}

void XGradient::OnDisable() {
    auto* image = GetComponent<engine::Image>();
    // An override that something else has set since the last bake is left in place.
    if (image && image->overrideSprite == baked_) image->overrideSprite = nullptr;
}
