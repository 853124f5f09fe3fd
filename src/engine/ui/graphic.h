#pragma once
// Base of everything a canvas draws: texts, images and raw images. A graphic
// catches pointer input where it is drawn when `raycastTarget` is set; a
// disabled graphic is neither drawn nor hit, so it lets clicks through.
//
// `color` is the game's colour. Widgets tint on top of it (a button's
// pressed and disabled colours, a toggle hiding its check mark), so the
// renderer draws drawColor() and the game's own colour survives every state
// change.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    Color drawColor() const { return color * tint_; }

    // Null when the object has none.
    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above this object; null when the
    // graphic is not on a canvas (and so never drawn).
    Canvas* canvas() const;
    // The screen rectangle the masks above this graphic leave it; false when
    // no mask clips it.
    bool ClipRect(Rect& out) const;
    // Inside the graphic's rectangle and every mask above it.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

  protected:
    Graphic() = default;

  private:
    Color tint_ = Color::White();
};

}  // namespace engine
