#pragma once
// The script driver's commands for recorded runs and challenge files:
//
//   run export FILE [best TRACK]
//                     writes the player's last finished run (or the menu
//                     car's best run on TRACK) to FILE as a challenge file,
//                     after checking it replays to its time
//   run import FILE   reads a challenge file through every check, replays it,
//                     and prints the verdict; nothing of the player's changes
//   run race-best     what the race panel's "Race your best" does: the chosen
//                     track against the menu car's best run there as a ghost

namespace launcher {

// Registers `run` and stamps the game's build on every run; the launcher
// calls it once.
void RegisterRunCommands();

}  // namespace launcher
