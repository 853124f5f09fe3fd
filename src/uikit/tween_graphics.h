#pragma once
// How the graphic tweens find what they paint: the object's Image, else its
// RawImage, else its Text, named by the type texts the tweens keep; and,
// for tweens that include children, every such graphic below the object.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace uikit {

// The object's own graphic in search order, or null; `type` becomes its
// name ("Image", "RawImage", "Text"), or stays as it was when none is found.
engine::Graphic* FindGraphic(const engine::GameObject& object, std::string& type);

// The graphic of the object named by `type`, or null.
engine::Graphic* GraphicOfType(const engine::GameObject& object, const std::string& type);

// Every Image, RawImage and Text of the object and its descendants, inactive
// ones included, so a panel faded while half hidden matches when it shows.
// Reuses `out`'s storage, so refreshing it each pass does not allocate.
void CollectGraphics(const engine::GameObject& object, std::vector<engine::Graphic*>& out);

// Hands `paint` the object's graphic named by `type` and, with
// `includeChildren`, every graphic below it, collected into `scratch`.
template <class Paint>
void PaintGraphics(const engine::GameObject& object, const std::string& type, bool includeChildren,
                   std::vector<engine::Graphic*>& scratch, Paint&& paint) {
    if (engine::Graphic* graphic = GraphicOfType(object, type)) paint(*graphic);
    if (!includeChildren) return;
    CollectGraphics(object, scratch);
    for (engine::Graphic* graphic : scratch) paint(*graphic);
}

}  // namespace uikit
