#pragma once
// Keeps the player's run of a race scene as its controls: puts a controls
// recorder on the player's car as soon as the car stands in the scene, and
// once the car is past the line writes the run (car set-up, track, build,
// controls, time) to the data folder as the player's last run, which is
// what a challenge file is exported from. When the race recorder books the
// run as the car's best on the track, the run is kept as that best's run
// too, to race against or send. Added by the race scene's builder beside
// the race recorder.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "race/sim/recorded_run.h"

class ZK_DragCarController;

namespace strip {

class RunKeeper : public engine::Component {
  public:
    static constexpr const char* kLastRunFile = "last_run.shiftrun";
    // The data folder's last run file.
    static std::string LastRunPath();
    // The data folder's file of the best run of `car` on `track`; the name
    // is a hash of the two, so no id ever reaches a path.
    static std::string BestRunPath(const std::string& car, const std::string& track);
    // The same for the car the player has chosen in the menu.
    static std::string MenuCarBestRunPath(const std::string& track);

    const driving::RecordedRun& Run() const { return run_; }
    bool Kept() const { return kept_; }

    void Update() override;
    const char* TypeName() const override { return "RunKeeper"; }

  private:
    void Keep(const ZK_DragCarController& car);

    engine::Ref<ZK_DragCarController> car_;
    driving::RecordedRun run_;
    bool kept_ = false;
    bool bestSeen_ = false;
};

}  // namespace strip
