/*
 * Adds scene loading and object lookup to the script driver. Each command answers with JSON data
 * or an error, and the start-up marker, one string shared by all worlds, is what load-scene checks
 * before it asks for a scene.
 */
#include "engine/automation/scene_script_commands.h"

#include "engine/automation/script_driver.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace engine {
namespace {

std::string& StartupMarker() {
    static std::string marker;
    return marker;
}

CommandResult LoadSceneCommand(ScriptDriver& d, const ScriptDriver::Args& a) {
    if (a.size() != 1) return CommandResult::Fail("usage: load-scene NAME");
    if (!SceneRegistry::Contains(a[0])) {
        return CommandResult::Fail("no scene named '" + a[0] + "' in the build");
    }
    // An empty marker turns this check off, and an inactive marker object still counts as present.
    if (!StartupMarker().empty() && !d.world().FindIncludingInactive(StartupMarker())) {
        return CommandResult::Fail("start-up has not run yet (no '" + StartupMarker() +
                                   "'); wait for the first scene after it");
    }
    SceneManager::LoadScene(a[0]);
    // The load happens later, so "from" still names the scene being left.
    return CommandResult::Ok({{"scene", a[0]}, {"from", d.world().ActiveSceneName()}});
}

CommandResult Find(ScriptDriver& d, const ScriptDriver::Args& a) {
    if (a.size() != 1) return CommandResult::Fail("usage: find NAME");
    nlohmann::json paths = nlohmann::json::array();
    // Null and dead entries are passed over. Objects that share a name add a path each, and no
    // match gives an empty list, not an error.
    for (const GameObject* o : d.world().AllObjects()) {
        if (o && o->IsAlive() && o->Name() == a[0]) paths.push_back(PathOf(*o));
    }
    return CommandResult::Ok({{"name", a[0]}, {"paths", paths}});
}

}  // namespace

void RegisterSceneCommands(std::string startupMarker) {
    StartupMarker() = std::move(startupMarker);
    ScriptDriver::RegisterCommand("load-scene", "load-scene NAME", LoadSceneCommand);
    ScriptDriver::RegisterCommand("find", "find NAME", Find);
}

}  // namespace engine
