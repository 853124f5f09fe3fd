#pragma once
// What the file-reading fuzz targets share: a failed check that stops the
// run where libFuzzer sees it, and one scratch folder per run, in memory
// where the machine has it (the game syncs every write; on a disk that
// would cost most of each run), removed when the run ends.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline void Require(bool condition) {
    if (!condition) std::abort();
}

// `name` tells the runs' folders apart, "strip" or "prefs".
inline const std::string& ScratchFolder(const char* name) {
    // Never destroyed: the exit handler below still reads it.
    static const std::string& folder = *new std::string([name] {
        std::error_code ignored;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern =
            (base / ("shiftpoint-fuzz-" + std::string(name) + "-XXXXXX")).string();
        Require(::mkdtemp(pattern.data()) != nullptr);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return pattern;
    }());
    return folder;
}

}  // namespace fuzz
