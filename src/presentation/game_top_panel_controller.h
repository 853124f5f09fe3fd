#pragma once
// The race screen's top bar. The race screen shows it while driving and
// hides it for the result. Along its foot runs the race from the line to
// the finish: a dot for each car at its share of the way, and between the
// dots the gap, green while the player leads and red while the rival does
// (the dots' order says the same without the colour).

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class PlayerSpawnPoint;
class TrackFinishPoint;

class GameTopPanelController : public engine::Component {
  public:
    // The strip the dots slide along, left end the line, right end the
    // finish; the dots and the gap are its children, anchored at its left.
    engine::RectTransform* progressTrack = nullptr;
    engine::RectTransform* playerDot = nullptr;
    engine::RectTransform* rivalDot = nullptr;
    engine::RectTransform* gapBar = nullptr;
    engine::Image* gapFill = nullptr;

    // Share of the way from the line to the finish at track position z.
    static float Progress(float z, float start, float finish);

    void Update() override;
    const char* TypeName() const override { return "GameTopPanelController"; }

  private:
    engine::Ref<PlayerSpawnPoint> start_;
    engine::Ref<TrackFinishPoint> finish_;
};
