#pragma once
// What the canvases draw, in order, and what the pointer hits. The window
// draws DrawOrder() front to back as listed (later over earlier); pointer
// hits take the last listed graphic under the point, so what the player sees
// on top is what the player touches.
//
// Order: canvases by sorting order (lower first; equal orders in the order
// their objects were created), and within a canvas depth first in hierarchy
// order: a parent before its children, an earlier sibling before a later one.
// Listed are graphics that are enabled on active objects under an enabled
// root canvas; a disabled canvas hides everything below it.

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Graphic;
class Transform;

// Brings every rectangle's Transform in step with the layout and the screen
// size. The UI system runs it at the start of each frame and before drawing.
void SyncUiLayout();
// The rectangles in and below `t`, for a subtree whose root has none.
void SyncRectChildren(const Transform& t);

std::vector<Graphic*> DrawOrder();
// The topmost raycast target under the point, or null.
Graphic* RaycastUi(Vector2 screenPoint);

}  // namespace engine
