#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {
namespace {

const Canvas* EnabledCanvasAbove(const Canvas& c) {
    for (Transform* t = c.transform()->Parent(); t; t = t->Parent()) {
        if (const auto* above = t->gameObject()->GetComponent<Canvas>()) {
            if (above->enabled()) return above;
        }
    }
    return nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const { return EnabledCanvasAbove(*this) == nullptr; }

const Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* above = EnabledCanvasAbove(*c)) c = above;
    return c;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler) return 1.0f;
    return scaler->ScaleFor(static_cast<float>(Screen::width()),
                            static_cast<float>(Screen::height()));
}

int Canvas::EffectiveSortingOrder() const {
    const Canvas* c = this;
    while (!c->isRootCanvas() && !c->overrideSorting) c = EnabledCanvasAbove(*c);
    return c->sortingOrder;
}

}  // namespace engine
