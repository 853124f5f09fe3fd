#pragma once
// Test and tune on the desert strip: no opponent, no ticket, no prize and
// nothing booked in the career, only the run's slip and reaction in the
// practice history. The race's own countdown is left out: the car stands
// on the line until the player's first gas press stages it, the tree runs
// from there while the player holds the revs, and the car leaves on the
// gear-up control. The practice stays chosen through restarts of the
// strip and ends when the menu loads.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "strip/practice_run.h"

class ZK_DragCarController;
class ZK_GamePlayController;

namespace strip {

struct RunEntry;

struct PracticeSetup {
    PracticeTree tree = PracticeTree::Sportsman;
    PracticeDistance distance = PracticeDistance::Quarter;
};

// The menu card's choices, kept while the game runs.
PracticeSetup& PracticeChoice();
// The practice the next desert strip scene runs, if one is chosen.
const std::optional<PracticeSetup>& ArmedPractice();
void DisarmPractice();
// Loads the desert strip for practice with the menu card's choices.
void StartPractice();

// Built into the desert strip's scene while a practice is armed.
class PracticeStrip : public engine::Component {
  public:
    PracticeSetup setup;

    // The scene's practice, or null.
    static PracticeStrip* InScene();

    bool Staged() const { return staged_; }
    // Physics steps since the car was staged.
    int Step() const { return step_; }
    TreeLamps Lamps() const;
    bool Left() const { return leftAt_.has_value(); }
    // Set once the car has left.
    std::optional<float> Reaction() const;
    bool Foul() const;
    // Leaves `reaction` seconds after the green, to the nearest physics
    // step (a scripted driver's hand on the gear-up control).
    void LeaveAt(float reaction);
    // The run as kept in the history, once it is.
    const std::optional<PracticeRun>& Booked() const { return booked_; }
    engine::Event<> OnBooked;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "PracticeStrip"; }

  private:
    void WatchCar();
    void HandleThrottle(float clock);
    bool BookRun(const RunEntry& entry);

    engine::Ref<ZK_GamePlayController> race_;
    engine::Ref<ZK_DragCarController> car_;
    bool staged_ = false;
    int step_ = 0;
    std::optional<int> leftAt_;
    std::optional<int> scriptedLeave_;
    std::optional<PracticeRun> booked_;
};

}  // namespace strip
