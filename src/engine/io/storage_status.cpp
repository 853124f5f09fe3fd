/*
 * Keeps the problem each file has now, keyed by path, beside a queue of notices not yet handed
 * out. SaveFailed, ReadFailed and SetAside all build a notice and pass it to Record, which alone
 * decides whether it is logged and queued. Saved ends a save problem, so the same failure can be
 * announced again later. TakeNew empties the queue, while Active reads the map and changes
 * nothing.
 */
#include "engine/io/storage_status.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/core/log.h"

namespace engine {
namespace {

struct State {
    // Per file, the problem it has now.
    std::map<std::string, StorageNotice> problems;
    // Clearing a problem does not withdraw its notice from here, so TakeNew can return one that
    // Active no longer lists.
    std::vector<StorageNotice> fresh;
};

State& Current() {
    static State state;
    return state;
}

// Notices waiting for a screen that never comes (a tool, a test) stop
// piling up here; the log has them all.
constexpr std::size_t kMaxWaiting = 16;

// Compares notices, not paths: two files in one folder failing for the same cause count as one
// problem.
bool InForce(const State& state, const StorageNotice& notice) {
    return std::any_of(state.problems.begin(), state.problems.end(),
                       [&](const auto& entry) { return entry.second == notice; });
}

void Record(const std::string& path, StorageNotice notice) {
    State& state = Current();
    const auto found = state.problems.find(path);
    if (found != state.problems.end() && found->second == notice) return;
    // Must be asked before the map is updated, or the notice would find itself there and never be
    // issued.
    const bool known = InForce(state, notice);
    // Stored even when already known, so the cause stays in force until the last file that has it
    // recovers.
    state.problems[path] = notice;
    if (known) return;
    Log::Error("NOTICE: " + notice.Text());
    if (state.fresh.size() < kMaxWaiting) state.fresh.push_back(std::move(notice));
}

}  // namespace

std::string StorageNotice::Text() const {
    if (kind == Kind::SetAside)
        return "Damaged save data was kept aside as " + cause + " in " + folder;
    const char* what = kind == Kind::NotSaved ? "Progress could not be saved: "
                                              : "Saved progress could not be read: ";
    return what + cause + " in " + folder;
}

// With HOME "/home/sam/", "/home/sam/saves/prefs.json" gives "~/saves"; a bare "prefs.json" gives
// ".".
std::string StorageStatus::FolderForPlayer(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "."
                         : slash == 0               ? "/"
                                                    : path.substr(0, slash);
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        std::string prefix = home;
        while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
        if (folder == prefix) return "~";
        // The slash check keeps "/home/sam2" from turning into "~2" when HOME is "/home/sam".
        if (folder.size() > prefix.size() && folder.compare(0, prefix.size(), prefix) == 0 &&
            folder[prefix.size()] == '/') {
            return "~" + folder.substr(prefix.size());
        }
    }
    return folder;
}

void StorageStatus::SaveFailed(const std::string& path, const std::string& cause) {
    Record(path, {StorageNotice::Kind::NotSaved, FolderForPlayer(path), cause});
}

void StorageStatus::Saved(const std::string& path) {
    State& state = Current();
    const auto found = state.problems.find(path);
    // A read problem stays, since a successful write does not undo it.
    if (found != state.problems.end() && found->second.kind == StorageNotice::Kind::NotSaved) {
        state.problems.erase(found);
    }
}

void StorageStatus::ReadFailed(const std::string& path, const std::string& cause) {
    Record(path, {StorageNotice::Kind::NotRead, FolderForPlayer(path), cause});
}

void StorageStatus::SetAside(const std::string& path, const std::string& copyName) {
    // Under a name of its own, so the file's save and read problems come and
    // go beside it; each copy is a notice of its own.
    Record(path + "\n" + copyName,
           {StorageNotice::Kind::SetAside, FolderForPlayer(path), copyName});
}

std::vector<StorageNotice> StorageStatus::TakeNew() {
    std::vector<StorageNotice> taken;
    taken.swap(Current().fresh);
    return taken;
}

std::vector<StorageNotice> StorageStatus::Active() {
    std::vector<StorageNotice> active;
    for (const auto& [path, notice] : Current().problems) {
        // Files sharing a cause have an entry each, but are listed once.
        if (std::find(active.begin(), active.end(), notice) == active.end()) {
            active.push_back(notice);
        }
    }
    return active;
}

void StorageStatus::Reset() {
    Current().problems.clear();
    Current().fresh.clear();
}

}  // namespace engine
