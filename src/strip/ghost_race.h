#pragma once
// "Race your best": the chosen track against the player's best run with
// this car there, driven exactly as it was, by a see-through ghost car in
// the next lane. The ghost stands in for the opponent, so the race screen,
// the result and the slip show both lanes; the race books nothing in the
// career (no ticket, no prize), as a training race, and a run that beats
// the ghost is booked as the new best. "Race a challenge" races a friend's
// run file the same way, its car in the ghost's lane.

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "race/sim/recorded_run.h"

class ZK_Bot;
class ZK_DragCarController;

namespace strip {

struct ImportVerdict;

// A run to race as the ghost, and what the slip says of it.
struct GhostRun {
    driving::RecordedRun run;
    bool challenge = false;     // a file from the challenges folder, not the player's own best
    bool otherVersion = false;  // recorded by another build: raced, its time never checked
};

// The chosen career race's track.
std::string ChosenTrack();
// Starts the ghost race on the chosen track: the menu car's best run there
// is read through the challenge checks and, when it stands, the track is
// loaded with it. An empty string on success, else why not.
std::string StartGhostRace();
// Starts a race against an accepted challenge on the challenge's own
// track. An empty string on success, else why not.
std::string StartChallengeRace(const ImportVerdict& verdict);
// The run the next race scene races as its ghost, taken once.
std::optional<GhostRun> TakeGhostRun();

// Built into a race scene that has a ghost run: places the ghost car on
// the line, launches it with the race and hands it to the race as its
// opponent.
class GhostRacer : public engine::Component {
  public:
    static constexpr float kSeeThrough = 0.4f;  // the ghost's opacity

    driving::RecordedRun run;
    bool challenge = false;
    bool otherVersion = false;

    // The scene's ghost, or null.
    static GhostRacer* InScene();
    ZK_DragCarController* Car() const { return car_.Get(); }

    void Start() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "GhostRacer"; }

  private:
    void Place();
    void HandleStart();

    engine::Ref<ZK_DragCarController> car_;
    engine::Ref<ZK_Bot> bot_;
    bool subscribed_ = false;
};

}  // namespace strip
