#pragma once
// Reading and writing the save files. Every write is atomic (a temporary file
// in the same folder, synced, renamed over the old one), so a crash or power
// loss during a save leaves the old file or the new one, never a mix.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "data/save_files.h"
#include "engine/core/log.h"
#include "engine/io/text_file.h"

class FileUtils {
  public:
    // Writes `data` in the save-file text form. When the writer fails nothing
    // is written; false and `*error` tell why, and `*cause` in the few words a
    // player is shown ("no space left on device"). The caller logs it: a save
    // retried on a full disk is worth one line, not one per try.
    template <typename T>
    static bool SaveJsonFile(const std::string& path, const T& data, std::string* error = nullptr,
                             std::string* cause = nullptr) {
        std::string why;
        std::string shortWhy;
        std::optional<std::string> text = ToSaveText(data, &why);
        if (!text) {
            shortWhy = "a value in it cannot be written";
        } else if (engine::WriteTextFileAtomic(path, *text, &why, syncWrites, &shortWhy)) {
            return true;
        }
        if (error) *error = why;
        if (cause) *cause = shortWhy;
        return false;
    }

    // The parsed document of the file; std::nullopt and `*error` when it cannot
    // be read or is not JSON. Filling the game's records from it is the merge
    // of save_files.h, which checks every value on the way.
    static std::optional<nlohmann::json> LoadJsonFile(const std::string& path, std::string* error);

    // Whether the whole file can be read. A file that is there but cannot be
    // read is logged; a missing one is the normal first start and is not.
    static bool FileExists(const std::string& path);

    // The same for a text asset registered under a resource path.
    static std::optional<nlohmann::json> LoadJsonFileFromResources(const std::string& path,
                                                                   std::string* error);
    static bool FileExistsInResources(const std::string& path);

    // Benchmarks turn this off to time a save without the disk sync; the game
    // never does.
    static inline bool syncWrites = true;
};
