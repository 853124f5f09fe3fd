#pragma once
// The race's progress strip along the foot of the top bar: the line on the
// left, the finish on the right, a dot for each car and the gap between.

namespace engine {
class RectTransform;
}  // namespace engine

class GameTopPanelController;

namespace content {

// Lays the strip into `bar` (the top bar, 64 px high) and hands its parts
// to `panel`.
void BuildProgressStrip(engine::RectTransform* bar, GameTopPanelController* panel);

}  // namespace content
