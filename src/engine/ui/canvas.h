#pragma once
// A canvas draws the UI objects below it over the 3-D view, in screen space.
// A root canvas (no enabled canvas above it) covers the screen's safe area
// (the screen less the platform's insets, screen.h): its rectangle is that
// size divided by its scale (canvas_scaler.h), so its children
// lay out in the canvas's reference units. Canvases draw in `sortingOrder`,
// lower first; a nested canvas draws with its parent unless `overrideSorting`
// gives it an order of its own. A disabled canvas draws nothing and catches
// no pointer.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class GameObject;
class World;

class Canvas final : public Component {
  public:
    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    // True when no enabled canvas is above this one.
    bool isRootCanvas() const;
    // The root canvas this one belongs to (itself when root).
    const Canvas* rootCanvas() const;
    // Canvas units to screen pixels, from the root canvas's scaler.
    float scaleFactor() const;
    // The order this canvas's graphics draw at.
    int EffectiveSortingOrder() const;

    // Replaces `out` with the world's enabled root canvases in the order the
    // canvases were added, as a search of the world would list them. Every
    // canvas is listed from its creation on, so the layout and drawing
    // passes ask for these each frame without searching every component.
    // Counts the canvases ever made: an object found without a canvas stays
    // without one while the count stands still.
    static std::uint64_t Generation();
    static void RootCanvasesOf(const World& world, bool includeInactive, std::vector<Canvas*>& out);

    // Replaces `out` with the objects of the world that a canvas was added
    // to and is still on or waiting for its destruction on.
    static void CanvasObjectsOf(const World& world, std::vector<const GameObject*>& out);

    const char* TypeName() const override { return "Canvas"; }
};

}  // namespace engine
