/*
 * Looks up the Image, RawImage or Text that a tween paints, either on one object or through its
 * whole subtree.
 */
#include "uikit/tween_graphics.h"

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace uikit {

engine::Graphic* FindGraphic(const engine::GameObject& object, std::string& type) {
    if (auto* image = object.GetComponent<engine::Image>()) {
        type = "Image";
        return image;
    }
    if (auto* raw = object.GetComponent<engine::RawImage>()) {
        type = "RawImage";
        return raw;
    }
    if (auto* text = object.GetComponent<engine::Text>()) {
        type = "Text";
        return text;
    }
    return nullptr;
}

// Does not fall back to another kind: if the named component is gone, or the name is none of these
// three, the result is null even when the object has a different graphic.
engine::Graphic* GraphicOfType(const engine::GameObject& object, const std::string& type) {
    if (type == "Image") return object.GetComponent<engine::Image>();
    if (type == "RawImage") return object.GetComponent<engine::RawImage>();
    if (type == "Text") return object.GetComponent<engine::Text>();
    return nullptr;
}

namespace {

// Depth first, with an object's own graphics ahead of its children's. Other Graphic subclasses are
// passed over, though their children are still searched.
void Collect(const engine::GameObject& object, std::vector<engine::Graphic*>& out) {
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<engine::Graphic*>(component.get());
        if (!graphic) continue;
        if (dynamic_cast<engine::Image*>(graphic) || dynamic_cast<engine::RawImage*>(graphic) ||
            dynamic_cast<engine::Text*>(graphic)) {
            out.push_back(graphic);
        }
    }
    for (engine::Transform* child : object.transform()->Children()) {
        Collect(*child->gameObject(), out);
    }
}

}  // namespace

void CollectGraphics(const engine::GameObject& object, std::vector<engine::Graphic*>& out) {
    // Collect only appends, so the clearing has to happen here, once, and not inside the
    // recursion.
    out.clear();
    Collect(object, out);
}

}  // namespace uikit
