#pragma once
// The race camera as the race controller sees it: something that follows a
// transform. The camera component lives with the presentation and
// implements this view; a scene without one simply has no follower.

namespace engine {
class Transform;
}

class RaceFollowCamera {
  public:
    virtual ~RaceFollowCamera() = default;
    // Null drops the target.
    virtual void SetFollowTarget(engine::Transform* target) = 0;
};
