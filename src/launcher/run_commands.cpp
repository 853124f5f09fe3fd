/*
 * Gives scripts the "run" command, which writes recorded runs to files, checks files, starts races
 * against them and prints proofs of a run. One dispatcher picks the handler by the number of words
 * and the first of them; the handlers call the strip functions and turn their results into a JSON
 * reply or a failure. Handlers that need a simulation build their own, so none is carried from one
 * command to the next.
 */
#include "launcher/run_commands.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/automation/script_driver.h"
#include "launcher/build_info.h"
#include "race/sim/run_simulation.h"
#include "race/sim/scripted_driver.h"
#include "strip/challenge_file.h"
#include "strip/challenges.h"
#include "strip/ghost_race.h"
#include "strip/run_keeper.h"
#include "strip/run_proof.h"

namespace launcher {
namespace {

using engine::CommandResult;
using engine::ScriptDriver;
using json = nlohmann::json;

// Serves as the command's help and as the failure text, so a new subcommand has to be added here
// as well as in Run.
constexpr const char* kUsage =
    "run export FILE [best TRACK] | run export-best TRACK | run import FILE | run race-best | "
    "run challenges | run challenge NAME [race] | run record DIR | run slip FILE";

// The source is read into a run and written out anew, not copied as a file, so a source that
// yields no run leaves nothing at the target path.
CommandResult Export(const std::string& path, const std::string& from) {
    driving::RunSimulation sim;
    // A run goes out only as a stranger would find it: whole and replaying
    // to its time.
    const strip::ImportVerdict last = strip::ImportRunFile(from, sim);
    if (!last.run) {
        // A verdict that stopped at "read" is told as a missing run; any later check has a message
        // worth passing on.
        if (last.check == "read") return CommandResult::Fail("no such run to export");
        return CommandResult::Fail("the last run cannot be exported: " + last.message);
    }
    std::string error;
    if (!strip::WriteRunFile(path, *last.run, &error))
        return CommandResult::Fail("the run file was not written: " + error);
    // The byte count comes from making the file's text again, not from measuring the file on disk.
    return CommandResult::Ok({{"path", path},
                              {"car", last.run->car.id},
                              {"track", last.run->track},
                              {"time", last.run->time},
                              {"bytes", strip::RunFileText(*last.run).size()},
                              {"status", last.ToJson()["status"]}});
}

// What the bests card's export button does.
CommandResult ExportBest(const std::string& track) {
    // The caller names only the track; where the file went is known from the reply's path. The run
    // is looked at only after ok is tested.
    const strip::ExportResult done = strip::ExportBestRun(track);
    if (!done.ok) return CommandResult::Fail(done.message);
    return CommandResult::Ok({{"path", done.path},
                              {"message", done.message},
                              {"car", done.run->car.id},
                              {"track", done.run->track},
                              {"time", done.run->time}});
}

// What the challenges page does with a file chosen, and with "race it".
CommandResult Challenge(const std::string& name, bool race) {
    // A refused file is still an Ok reply: the refusal stands in the verdict's fields and in
    // "words". A script that asked for a race must therefore check "racing", which stays false
    // when the file is not accepted.
    const strip::ImportVerdict verdict = strip::ReadChallenge(name);
    json out = verdict.ToJson();
    out["words"] = strip::VerdictWords(verdict);
    out["racing"] = false;
    if (race && verdict.Accepted()) {
        // An empty string means the race was started; anything else is the reason it was not.
        if (const std::string why = strip::StartChallengeRace(verdict); !why.empty())
            return CommandResult::Fail(why);
        out["racing"] = true;
    }
    return CommandResult::Ok(std::move(out));
}

// Shared by Record and Slip, so what a recording gave and what its replay gives can be compared
// field by field.
json ProofJson(const strip::RunProof& proof) {
    return {{"slip", proof.slip},
            {"trace", proof.trace},
            {"timeBits", proof.timeBits},
            {"finished", proof.finished}};
}

// The proof's runs into DIR as run files, each with what its recording gave.
CommandResult Record(const std::string& dir) {
    // A folder that already exists is no error here, so the same DIR can be named again.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return CommandResult::Fail("the folder cannot be made: " + ec.message());
    driving::RunSimulation sim;
    json runs = json::array();
    int n = 0;
    // Each car runs through all the strategies before the next car, and the file numbers follow
    // that order. With four strategies, the second car's first run would be run-005.
    for (const driving::RunCar& car : strip::ProofSetUps()) {
        for (const driving::Strategy& strategy : strip::ProofStrategies()) {
            driving::RecordedRun run;
            const std::optional<strip::RunProof> proof =
                strip::RecordForProof(sim, car, strategy, run);
            // A failure part way ends the command without the list, but the files written before
            // it stay in the folder.
            if (!proof) return CommandResult::Fail("the car " + car.id + " cannot be raced");
            char name[32];
            // The counter goes up before it is printed, so names start at run-001. Three digits is
            // a minimum width: run 1000 would be run-1000, and even the largest int fits the
            // buffer.
            std::snprintf(name, sizeof name, "run-%03d.shiftrun", ++n);
            std::string error;
            if (!strip::WriteRunFile(dir + "/" + name, run, &error))
                return CommandResult::Fail("the run file was not written: " + error);
            json entry = ProofJson(*proof);
            entry["file"] = name;
            entry["car"] = car.id;
            entry["strategy"] = strategy.name;
            runs.push_back(std::move(entry));
        }
    }
    return CommandResult::Ok({{"runs", std::move(runs)}});
}

// Replays the run in a file and replies with its proof. Unlike import, a refused file makes this
// command fail.
CommandResult Slip(const std::string& path) {
    driving::RunSimulation sim;
    // Read through every check, so the run raced is the run the file holds.
    strip::ImportVerdict verdict = strip::ImportRunFile(path, sim);
    if (!verdict.run) return CommandResult::Fail("the run is refused: " + verdict.message);
    const std::optional<strip::RunProof> proof = strip::ReplayForProof(sim, *verdict.run);
    if (!proof) return CommandResult::Fail("the run cannot be raced");
    return CommandResult::Ok(ProofJson(*proof));
}

// The forms with one, three and four words are matched first, because the size test below turns
// away whatever does not have exactly two. "run export out best TRACK" arrives as four words, the
// command's own name not counted.
CommandResult Run(ScriptDriver&, const ScriptDriver::Args& a) {
    if (a.size() == 1 && a[0] == "race-best") {
        if (const std::string why = strip::StartGhostRace(); !why.empty())
            return CommandResult::Fail(why);
        return CommandResult::Ok({{"track", strip::ChosenTrack()}});
    }
    if (a.size() == 1 && a[0] == "challenges") {
        return CommandResult::Ok(
            {{"folder", strip::ChallengesFolder()}, {"files", strip::ChallengeFiles()}});
    }
    if (a.size() == 4 && a[0] == "export" && a[2] == "best") {
        return Export(a[1], strip::RunKeeper::MenuCarBestRunPath(a[3]));
    }
    if (a.size() == 3 && a[0] == "challenge" && a[2] == "race") return Challenge(a[1], true);
    if (a.size() != 2) return CommandResult::Fail(std::string("usage: ") + kUsage);
    // With no "best TRACK" the source is the last run.
    if (a[0] == "export") return Export(a[1], strip::RunKeeper::LastRunPath());
    if (a[0] == "export-best") return ExportBest(a[1]);
    if (a[0] == "challenge") return Challenge(a[1], false);
    if (a[0] == "record") return Record(a[1]);
    if (a[0] == "slip") return Slip(a[1]);
    if (a[0] == "import") {
        driving::RunSimulation sim;
        // The command succeeds even for a refused run; the verdict in the reply tells which it
        // was.
        return CommandResult::Ok(strip::ImportRunFile(a[1], sim).ToJson());
    }
    // Reached by two words whose first is not a known subcommand.
    return CommandResult::Fail(std::string("usage: ") + kUsage);
}

}  // namespace

void RegisterRunCommands() {
    // Joins version and commit with a plus sign, as in 0.1.0+1a2b3c4. It is set before the command
    // is registered, so no "run" command can be carried out without it.
    strip::SetBuildId(std::string(kVersion) + "+" + kCommit);
    ScriptDriver::RegisterCommand("run", kUsage, Run);
}

}  // namespace launcher
