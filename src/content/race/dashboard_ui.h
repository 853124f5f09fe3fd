#pragma once
// The dashboard's widgets and the shift cues, laid out for 1280x720 at the
// bottom centre of the race canvas, between the thumbs: a round rev counter
// with its needle and the gear in its lower half, the speed on the right,
// the nitro gauge on the left, the shift lights in a bar above, and the
// hold-the-gas hint pointing left at the pedal.

#include <memory>

#include "engine/core/animation_curve.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

class DashboardController;

namespace content {

// The dial's scale: the direction of an engine speed, in degrees counter-
// clockwise from straight up, matching the needle the controller turns.
float DialDirection(float rpm);

// Slide-in curves of the cues: a plain ease-out, and the perfect cue's with
// one small overshoot.
engine::AnimationCurve CueEaseOut();
engine::AnimationCurve CueOvershoot();

DashboardController* BuildDashboardWidgets(engine::Transform* canvas);

struct ShiftCueObjects {
    engine::GameObject* perfect;
    engine::GameObject* early;
    engine::GameObject* late;
};
ShiftCueObjects BuildShiftCueWidgets(engine::Transform* canvas);

// The result screen's badge: a chequered flag on a green disc for a win, a
// lowered grey flag for a loss. Drawn once and kept.
std::shared_ptr<engine::Sprite> ResultEmblem(bool won);

}  // namespace content
