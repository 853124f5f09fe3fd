#pragma once
// Records both cars of a race scene into fixed-size run records, one sample
// per physics step (the state each step leaves), works out the time slip
// once the player is past the line and books the run into the records in
// the frame after (the result screen has the finish frame to itself).
// Added by the race scene's builder beside the race controller; found in
// the scene by type. The slip panel only shows what it booked.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "strip/records.h"
#include "strip/run_record.h"
#include "strip/time_slip.h"

class ZK_DragCarController;
struct ShiftEvent;
class ZK_Bot;
class ZK_GamePlayController;

namespace strip {

class RaceRecorder : public engine::Component {
  public:
    // The scene's recorder, or null.
    static RaceRecorder* InScene();

    const RunRecord& PlayerRun() const { return runs_->player; }
    const RunRecord& OpponentRun() const { return runs_->opponent; }
    // Set once the player has crossed the line.
    const std::optional<TimeSlip>& Slip() const { return slip_; }
    // The slip as it stands now: the opponent may still be on its way.
    TimeSlip CurrentSlip() const;

    // Raised once, when the player's slip is complete.
    engine::Event<> OnSlipReady;
    // Raised once, when the run is in the records.
    engine::Event<> OnBooked;
    bool Booked() const { return booked_.has_value(); }
    // The run as booked, once it is.
    const std::optional<RunEntry>& BookedRun() const { return booked_; }
    // The booked run beat the car's best on the track.
    bool NewBest() const { return newBest_; }
    // Where the run is booked instead of the records' bests and history
    // (a practice run keeps a history of its own); true for a new best.
    std::function<bool(const RunEntry&)> booker;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "RaceRecorder"; }

  private:
    struct Lane {
        engine::Ref<ZK_DragCarController> car;
        float startZ = 0.0f;
        double lastStateTime = -1.0;
        bool started = false;
    };
    struct Runs {
        RunRecord player;
        RunRecord opponent;
    };

    void Watch();
    void WatchPlayer(ZK_DragCarController& car);
    void Sample(Lane& lane, RunRecord& run, double stateTime);
    void HandleShift(const ShiftEvent& shift);
    void HandleFinish();
    void Book();
    float QuarterDistance(const ZK_DragCarController& car) const;

    std::unique_ptr<Runs> runs_;
    Lane player_;
    Lane opponent_;
    engine::Ref<ZK_GamePlayController> race_;
    std::optional<TimeSlip> slip_;
    std::optional<RunEntry> booked_;
    bool newBest_ = false;
    int bookIn_ = 0;  // frames until the run is booked
};

}  // namespace strip
