// libFuzzer target: prefs.json as the preference store reads it at start-up.
// The input is the whole file. Besides not crashing, whatever the store kept
// must survive a write and a second load exactly, with nothing dropped the
// second time: a value the reader accepted that the writer cannot carry would
// be lost at the next start.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/io/storage_status.h"
#include "engine/io/text_file.h"
#include "fuzz_scratch.h"

namespace {

using fuzz::Require;

const std::string& Folder() { return fuzz::ScratchFolder("prefs"); }

// Every kept copy of a damaged prefs.json, whatever its number.
void RemoveCopies(const std::string& path) {
    const std::filesystem::path file(path);
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ignored)) {
        if (entry.path().filename().string().rfind(file.filename().string() + ".corrupt", 0) == 0) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogCapture quiet;
    engine::Log::ClearCaptured();
    engine::StorageStatus::Reset();
    const std::string path = Folder() + "/prefs.json";
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    RemoveCopies(path);
    Require(engine::WriteTextFileAtomic(path, text, &error, /*sync=*/false));

    engine::PreferenceStore first(path);
    // A change forces a write of everything that was kept.
    first.SetString("\x01fuzz", "marker");
    Require(first.Flush());
    std::string written;
    Require(engine::ReadTextFile(path, written, &error));

    RemoveCopies(path);
    engine::PreferenceStore second(path);
    Require(!std::filesystem::exists(path + ".corrupt"));
    Require(second.GetString("\x01fuzz") == "marker");
    second.SetString("\x01fuzz", "again");
    second.SetString("\x01fuzz", "marker");
    Require(second.Flush());
    std::string again;
    Require(engine::ReadTextFile(path, again, &error));
    Require(again == written);
    return 0;
}
