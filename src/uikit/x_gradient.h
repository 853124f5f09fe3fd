#pragma once
// Shades a UI image from `topColor` at its top edge to `bottomColor` at its
// bottom edge: the look of the game's buttons and panel headers.
//
// The renderer draws one colour per graphic, so the gradient is baked into a
// picture that the image shows in place of its sprite (its own sprite is
// kept and shaded, a plain image gets a plain ramp). The image's colour still
// tints the result and gives it its alpha: white shows the two colours as
// they are, and a fade tween on the same object fades the gradient with it.
// Texts are left as they are.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/sprite.h"

class XGradient : public engine::Component {
  public:
    // Rows of the ramp baked for an image without a sprite.
    static constexpr int kRampHeight = 64;

    engine::Color topColor = engine::Color::White();
    engine::Color bottomColor = engine::Color::Black();

    // The shade `height` of the way up (0 bottom, 1 top), before the image's
    // colour is applied.
    engine::Color ShadeAt(float height) const;

    // Bakes the gradient again now; also done whenever a colour or the
    // image's sprite has changed since the last bake.
    void Refresh();

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    const char* TypeName() const override { return "XGradient"; }

  private:
    std::shared_ptr<engine::Sprite> baked_;
    std::shared_ptr<engine::Sprite> bakedFrom_;  // the image's sprite at the last bake
    engine::Color bakedTop_;
    engine::Color bakedBottom_;
};
