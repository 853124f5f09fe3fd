/*
 * Works out which folder holds the game's data, and creates it on request. An explicitly set path
 * wins; otherwise the first call that needs the path derives a default from the environment, then
 * from the user database, and stores it. Later environment changes therefore do not move the
 * folder.
 */
#include "engine/io/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// A function-local static is built on first use, so a call during another file's static
// initialisation still finds it ready. Empty means that no path has been chosen yet.
std::optional<std::string>& CurrentPath() {
    static std::optional<std::string> path;
    return path;
}

// The XDG rules say a relative path in these variables is invalid and must be
// ignored.
std::optional<std::string> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return std::string(value);
}

std::optional<std::string> HomeFolder() {
    if (auto home = AbsoluteFromEnvironment("HOME")) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system states no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing user entry also returns 0, with found left null.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        // pw_dir points into the local buffer, so the text must be copied before returning.
        return std::string(found->pw_dir);
    }
    return std::nullopt;
}

}  // namespace

std::string DataFolder::DefaultPath() {
    if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *dataHome + "/shiftpoint";
    if (auto home = HomeFolder()) return *home + "/.local/share/shiftpoint";
    // No home at all (a stripped-down service account): the working folder
    // is the only place left.
    return "shiftpoint";
}

void DataFolder::SetPath(std::string path) { CurrentPath() = std::move(path); }

const std::string& DataFolder::Path() {
    std::optional<std::string>& path = CurrentPath();
    if (!path) path = DefaultPath();
    return *path;
}

bool DataFolder::EnsureExists() {
    const std::string& path = Path();
    std::error_code error;
    // An existing folder is no error, so the error code decides and not the returned bool.
    std::filesystem::create_directories(path, error);
    if (error) {
        Log::Error("IO: cannot create data folder " + path + ": " + error.message());
        return false;
    }
    if (!std::filesystem::is_directory(path, error)) {
        Log::Error("IO: data folder " + path + " is not a folder");
        return false;
    }
    return true;
}

}  // namespace engine
