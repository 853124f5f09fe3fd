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
//   run export-best TRACK
//                     what the bests card's export button does: the menu
//                     car's best run on TRACK into the exports folder
//   run challenges    the challenges folder and the run files listed in it
//   run challenge NAME [race]
//                     what the challenges page does with a file chosen: its
//                     verdict, in the player's words too; with "race", an
//                     accepted one is raced as the ghost
//   run record DIR    races the replay proof's runs (every strategy, several
//                     cars and set-ups) into DIR as run files, with the slip
//                     and step fingerprint each recording gave
//   run slip FILE     replays a run file and gives its slip and fingerprint

namespace launcher {

// Registers `run` and stamps the game's build on every run; the launcher
// calls it once.
void RegisterRunCommands();

}  // namespace launcher
