#pragma once
// The script driver's race commands, and the generic scene commands they
// need:
//
//   race                      one line of the race's state: waiting, line,
//                             countdown, racing or finished; the countdown
//                             and clock texts; each car's gear, rpm, speed,
//                             z, launch and finish; the outcome once finished
//   drive STRATEGY [TIMEOUT]  a scripted player (perfect, good, average,
//                             each with "+nitro", or idle) working the
//                             on-screen Gas, GearUp and Nitro with pointer
//                             presses, from the first gas press to the result
//                             screen; prints what `race` prints. TIMEOUT in
//                             seconds of real time, default 60.

#include <functional>
#include <nlohmann/json_fwd.hpp>

namespace launcher {

// Figures an add-on puts into every `race` and `drive` reply (the time
// slip); none by default.
void SetRaceStateExtra(std::function<void(nlohmann::json&)> extra);

// Registers `race` and `drive`, and `load-scene` and `find`; the launcher
// calls it once.
void RegisterRaceCommands();

}  // namespace launcher
