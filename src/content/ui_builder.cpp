/*
 * Builds UI hierarchies in code, from a root canvas down to rectangles and the graphics on them. A
 * canvas's transform serves as parent for the first rectangles, and each rectangle can be the
 * parent of more. The image and text helpers attach to a rectangle that already exists and return
 * the new component, so callers can adjust it afterwards.
 */
#include "content/ui_builder.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {

engine::GameObject* CreateCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject* canvas = engine::GameObject::Create(name);
    canvas->SetLayer(engine::Layers::kUI);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    // A 1920 x 1440 screen has ratios 1.5 and 2; the smaller one wins, leaving 1280 x 960 units.
    scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
    // Every shape from 4:3 to 21:9 gets at least the design's 1280 x 720
    // units, so nothing laid out for it runs off the screen or into its
    // neighbour; the spare room goes to the long side.
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    return canvas;
}

engine::RectTransform* CreateRect(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 anchor, engine::Vector2 size,
                                  engine::Vector2 offset) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->SetLayer(engine::Layers::kUI);
    auto* rect = o->AddComponent<engine::RectTransform>();
    // Equal minimum and maximum anchors make the size delta the full size, whatever the parent
    // measures. With anchor {0.5, 1} and offset {0, -80}, the top edge sits 80 units below the
    // parent's top.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

engine::RectTransform* CreateStretchedRect(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* rect = CreateRect(name, parent, {0.5f, 0.5f}, {0, 0});
    rect->StretchToParent();
    return rect;
}

engine::Image* AddImage(engine::RectTransform* rect, engine::Color color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

void DimWhenOff(engine::Button* button) {
    // This is a local copy, so the change reaches the button only through SetColors; the other
    // state colours are passed back as they were.
    engine::ColorBlock colors = button->colors();
    colors.disabledColor = {0.6f, 0.6f, 0.6f, 1.0f};
    button->SetColors(colors);
}

engine::Text* AddText(engine::RectTransform* rect, const std::string& text, int fontSize,
                      engine::Color color) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Lets clicks pass through the label to whatever lies behind it, such as a button's face.
    label->raycastTarget = false;
    return label;
}

}  // namespace content
