#include "launcher/run_commands.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/script_driver.h"
#include "launcher/build_info.h"
#include "race/sim/run_simulation.h"
#include "strip/challenge_file.h"
#include "strip/ghost_race.h"
#include "strip/run_keeper.h"

namespace launcher {
namespace {

using engine::CommandResult;
using engine::ScriptDriver;
using json = nlohmann::json;

constexpr const char* kUsage = "run export FILE [best TRACK] | run import FILE | run race-best";

CommandResult Export(const std::string& path, const std::string& from) {
    driving::RunSimulation sim;
    // A run goes out only as a stranger would find it: whole and replaying
    // to its time.
    const strip::ImportVerdict last = strip::ImportRunFile(from, sim);
    if (!last.run) {
        if (last.check == "read") return CommandResult::Fail("no such run to export");
        return CommandResult::Fail("the last run cannot be exported: " + last.message);
    }
    std::string error;
    if (!strip::WriteRunFile(path, *last.run, &error))
        return CommandResult::Fail("the run file was not written: " + error);
    return CommandResult::Ok({{"path", path},
                              {"car", last.run->car.id},
                              {"track", last.run->track},
                              {"time", last.run->time},
                              {"bytes", strip::RunFileText(*last.run).size()},
                              {"status", last.ToJson()["status"]}});
}

CommandResult Run(ScriptDriver&, const ScriptDriver::Args& a) {
    if (a.size() == 1 && a[0] == "race-best") {
        if (const std::string why = strip::StartGhostRace(); !why.empty())
            return CommandResult::Fail(why);
        return CommandResult::Ok({{"track", strip::ChosenTrack()}});
    }
    if (a.size() == 4 && a[0] == "export" && a[2] == "best") {
        return Export(a[1], strip::RunKeeper::MenuCarBestRunPath(a[3]));
    }
    if (a.size() != 2) return CommandResult::Fail(std::string("usage: ") + kUsage);
    if (a[0] == "export") return Export(a[1], strip::RunKeeper::LastRunPath());
    if (a[0] == "import") {
        driving::RunSimulation sim;
        return CommandResult::Ok(strip::ImportRunFile(a[1], sim).ToJson());
    }
    return CommandResult::Fail(std::string("usage: ") + kUsage);
}

}  // namespace

void RegisterRunCommands() {
    strip::SetBuildId(std::string(kVersion) + "+" + kCommit);
    ScriptDriver::RegisterCommand("run", kUsage, Run);
}

}  // namespace launcher
