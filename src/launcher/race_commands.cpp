/*
 * Lets a script watch and play the race through the same on-screen controls a player touches. A
 * driving command loops one frame at a time: it reads the car, asks the strategy for a decision,
 * queues at most one press, lift or tap, then runs a frame so that the game takes it in. Both
 * commands reply with the same JSON snapshot, built from the live race controller, its screen, its
 * clock and the ghost manager. One process-wide hook, set from outside, may add to that snapshot.
 */
#include "launcher/race_commands.h"

#include <optional>
#include <string>

#include "app/startup_scene_loader.h"
#include "engine/automation/scene_script_commands.h"
#include "engine/automation/script_driver.h"
#include "engine/automation/script_numbers.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/flow/count_down_timer.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/ghost_car_manager.h"
#include "race/flow/race_screen.h"
#include "race/flow/race_timer.h"
#include "race/sim/drive_policy.h"
#include "uikit/figures.h"

namespace launcher {
namespace {

using driving::CarReading;
using driving::Strategy;
using engine::CommandResult;
using engine::ScriptDriver;
using json = nlohmann::json;

// Seconds on the world's unscaled clock, so a world stopped at time scale 0 still runs towards the
// timeout.
constexpr double kDefaultTimeout = 60.0;

// A static inside a function is built on first use, so the hook can be set at any point of
// start-up. It is empty until then, and calling an empty std::function throws, hence the test in
// RaceState.
std::function<void(json&)>& RaceStateExtra() {
    static std::function<void(json&)> extra;
    return extra;
}

// Scripts see these words, so renaming one changes the command's output. The return after the
// switch covers a value outside the enumerators.
const char* StateName(ZK_GamePlayController::RaceState state) {
    switch (state) {
        case ZK_GamePlayController::RaceState::Waiting:
            return "waiting";
        case ZK_GamePlayController::RaceState::Line:
            return "line";
        case ZK_GamePlayController::RaceState::Countdown:
            return "countdown";
        case ZK_GamePlayController::RaceState::Racing:
            return "racing";
        case ZK_GamePlayController::RaceState::Finished:
            return "finished";
    }
    return "waiting";
}

// A missing car gives JSON null, so the key is there whether or not a car stands on the line. The
// times are passed in because the player's come from its controller and the opponent's from the
// bot.
json DescribeCar(const ZK_DragCarController* car, float start, float finish) {
    if (!car) return nullptr;
    return {{"gear", car->CurrentGear()},
            {"rpm", car->CurrnetRPM()},
            {"speed", car->Speed()},
            {"z", car->transform()->Position().z},
            {"launched", car->IsLaunched()},
            {"start", start},
            {"finish", finish}};
}

json RaceState(ZK_GamePlayController& race) {
    json out;
    out["state"] = StateName(race.State());
    RaceScreen* ui = race.UIController();
    CountDownTimer* timer = ui ? ui->StartTimer : nullptr;
    // An empty text stands for no screen, no timer or no text field; the key itself is present in
    // each case.
    out["countdown"] = timer && timer->TimerFiled ? timer->TimerFiled->text : std::string();
    RaceTimer* clock = RaceTimer::Instance();
    // As the race screen writes it.
    out["clock"] = clock ? figures::Seconds(clock->globaltime) : std::string();
    const ZK_DragCarController* player = race.Player();
    out["player"] = DescribeCar(player, player ? player->LaunchTime() : 0.0f,
                                player ? player->FinishTime() : 0.0f);
    ZK_GhostCarManager* ghost = race.GhostManager();
    const ZK_Bot* bot = ghost ? ghost->botRacer.Get() : nullptr;
    const ZK_DragCarController* opponent =
        bot ? bot->GetComponent<ZK_DragCarController>() : nullptr;
    out["opponent"] =
        DescribeCar(opponent, bot ? bot->StartTime : 0.0f, bot ? bot->FinishTime : 0.0f);
    // These three keys exist only in the finished state, so a script has to look at "state" before
    // it reads them.
    if (race.State() == ZK_GamePlayController::RaceState::Finished) {
        out["won"] = race.Won();
        out["playerTime"] = race.PlayerTime();
        // An opponent still on its way (or none at all) has no time yet.
        const bool opponentFinished = bot && bot->FinishTime != 0.0f;
        out["opponentTime"] = opponentFinished ? json(race.OpponentTime()) : json(nullptr);
    }
    // Called last, so the hook sees the finished snapshot and can add to it or replace a value.
    if (RaceStateExtra()) RaceStateExtra()(out);
    return out;
}

// Reads the state as it stands and runs no frame, so asking does not move the race on.
CommandResult Race(ScriptDriver&, const ScriptDriver::Args& a) {
    if (!a.empty()) return CommandResult::Fail("usage: race");
    ZK_GamePlayController* race = ZK_GamePlayController::Instance();
    if (!race)
        return CommandResult::Fail("no race in scene '" + engine::SceneManager::ActiveSceneName() +
                                   "'");
    return CommandResult::Ok(RaceState(*race));
}

// A finger on the race screen: one pointer, so a tap elsewhere lifts it off
// the pedal first, as the event system finishes a press before the next.
class Finger {
  public:
    // Gives the centre of the named control's rectangle as it is now. On failure only the error is
    // set and the point stays as it was.
    bool Aim(engine::World& world, const char* name, engine::Vector2& at, std::string& error) {
        engine::GameObject* o = world.Find(name);
        const auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) {
            error = std::string("no active control '") + name + "' on the race screen";
            return false;
        }
        at = rect->ScreenRect().center();
        return true;
    }
    void Press(engine::Vector2 at) {
        engine::Input::QueuePointerDown(at.x, at.y);
        held_ = true;
    }
    void Lift(engine::Vector2 at) {
        engine::Input::QueuePointerUp(at.x, at.y);
        held_ = false;
    }
    // Leaves the finger up even if it was holding the gas. Drive relies on this: after a shift
    // held() is false, so a later frame that still wants gas presses the pedal again.
    void Tap(engine::Vector2 at) {
        Press(at);
        Lift(at);
    }
    bool held() const { return held_; }

  private:
    // In Drive this means the gas is down, since the other two controls are only tapped.
    bool held_ = false;
};

// The tutorial stops the world inside the perfect band and waits for the
// shift; the strategy's own shift point may lie above where it stopped.
bool FrozenForShift(const CarReading& car) {
    // Only a full stop counts, not slow motion. The gear test keeps the top gear from asking for a
    // shift that does not exist.
    return engine::Time::TimeScale() == 0.0f && car.launched && car.gear < car.gearCount &&
           car.perfectBand.Holds(car.rpm);
}

// Plays until the finish, the "until" moment or the timeout. For "drive good 30 until 5" the
// strategy is good, 30 is the timeout, and the drive stops 5 seconds of game time after the
// launch. The timeout may be left out, as in "drive good until 5".
CommandResult Drive(ScriptDriver& d, const ScriptDriver::Args& a) {
    const char* usage =
        "usage: drive perfect|good|average|average-late|idle[+nitro] [TIMEOUT] [until "
        "RACE_SECONDS]";
    Strategy strategy;
    double timeout = kDefaultTimeout;
    // Stopping a while after the launch leaves the race running, so a script
    // can look at it mid-race and then drive on with a second `drive`.
    std::optional<double> until;
    if (a.empty() || !Strategy::FromName(a[0], strategy)) return CommandResult::Fail(usage);
    std::size_t next = 1;
    std::string error;
    if (next < a.size() && a[next] != "until") {
        std::optional<double> seconds = engine::ParseNumberArgument(a[next], 0.001, 3600.0, &error);
        if (!seconds) return CommandResult::Fail(error);
        timeout = *seconds;
        ++next;
    }
    if (next < a.size()) {
        // "until" needs exactly one word after it and nothing more: with "good until 5", next is 1
        // and 1 + 2 equals the 3 words.
        if (a[next] != "until" || next + 2 != a.size()) return CommandResult::Fail(usage);
        until = engine::ParseNumberArgument(a[next + 1], 0.0, 3600.0, &error);
        if (!until) return CommandResult::Fail(error);
        next += 2;
    }
    if (next != a.size()) return CommandResult::Fail(usage);
    engine::World& world = d.world();
    const double end = world.time().unscaledTime + timeout;
    // A quit request ends the waiting too, so neither loop goes on running frames after it.
    auto timedOut = [&] { return world.time().unscaledTime >= end || d.QuitRequested(); };

    // The car first: nothing on the screen drives anything before it stands
    // on the line.
    ZK_GamePlayController* race = nullptr;
    // The controller or its car may appear only after some frames, so the world has to be run
    // while waiting. This wait uses up the same timeout as the drive itself.
    while (!(race = ZK_GamePlayController::Instance()) || !race->Player()) {
        if (timedOut())
            return CommandResult::Fail("no player's car on the line after " +
                                       std::to_string(timeout) + " s");
        d.RunFrames(1);
    }
    engine::Vector2 gas, gearUp, nitro;
    Finger finger;
    // All three controls are found before the first press, so a missing one fails the command with
    // no input queued. The points are kept for the whole drive.
    if (!finger.Aim(world, "Gas", gas, error) || !finger.Aim(world, "GearUp", gearUp, error) ||
        !finger.Aim(world, "Nitro", nitro, error)) {
        return CommandResult::Fail(error);
    }
    // Frames run inside the loop can take the scene away, so the controller is tested through this
    // reference on each pass instead of through the raw pointer.
    engine::Ref<ZK_GamePlayController> watched = race;
    // Counts game time from the player's launch, unlike the timeout. With a launch at 12.0 and
    // "until 5", the first pass at 17.0 or later stops the drive.
    auto stopHere = [&] {
        const ZK_DragCarController* car = watched->Player();
        return until && watched->State() == ZK_GamePlayController::RaceState::Racing && car &&
               engine::Time::GameTime() - car->LaunchTime() >= *until;
    };
    while (watched && watched->State() != ZK_GamePlayController::RaceState::Finished &&
           !stopHere()) {
        if (timedOut())
            return CommandResult::Fail("no result after " + std::to_string(timeout) + " s");
        if (ZK_DragCarController* car = watched->Player()) {
            const CarReading reading = CarReading::Of(*car);
            const driving::DriveDecision decision = driving::Decide(strategy, reading);
            // One action a frame, in order of urgency: a shift goes before nitro, and both go
            // before the pedal. The pedal gets an event only when its state has to change.
            if (decision.shiftUp || FrozenForShift(reading)) {
                finger.Tap(gearUp);
            } else if (decision.nitro) {
                finger.Tap(nitro);
            } else if (decision.gas && !finger.held()) {
                finger.Press(gas);
            } else if (!decision.gas && finger.held()) {
                finger.Lift(gas);
            }
        }
        // The queued input is played out here, and the next pass reads the car as this frame left
        // it.
        d.RunFrames(1);
    }
    if (!watched) return CommandResult::Fail("the race scene went away before the finish");
    // This lift is queued after the last frame of the loop, so it takes effect when the script
    // next runs one. After "until" the race goes on without gas, and a second drive starts with a
    // new Finger that holds nothing, which matches the lifted pedal.
    if (finger.held()) finger.Lift(gas);
    return CommandResult::Ok(RaceState(*watched));
}

}  // namespace

// There is one hook: a second call replaces the first, and an empty function removes it.
void SetRaceStateExtra(std::function<void(json&)> extra) { RaceStateExtra() = std::move(extra); }

void RegisterRaceCommands() {
    engine::RegisterSceneCommands(StartupSceneLoader::kStartupMarker);
    ScriptDriver::RegisterCommand("race", "race", Race);
    // The help line repeats the usage text inside Drive, so a change to the syntax has to be made
    // in both.
    ScriptDriver::RegisterCommand(
        "drive",
        "drive perfect|good|average|average-late|idle[+nitro] [TIMEOUT] [until RACE_SECONDS]",
        Drive);
}

}  // namespace launcher
