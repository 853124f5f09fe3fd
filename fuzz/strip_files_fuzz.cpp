// libFuzzer target: the strip's own saved data as the game reads it at
// start-up. The first byte picks what the rest is: records.json (read by the
// records book) or the stored control bindings (read by the controls). Besides
// not crashing, what was kept must survive a write and a second read exactly,
// with nothing found damaged the second time: a value the reader accepted
// that the writer cannot carry would be lost at the next start.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/io/storage_status.h"
#include "engine/io/text_file.h"
#include "fuzz_scratch.h"
#include "strip/control_bindings.h"
#include "strip/records.h"

namespace {

using fuzz::Require;

const std::string& Folder() { return fuzz::ScratchFolder("strip"); }

void Records(const std::string& text) {
    const std::string path = Folder() + "/" + strip::RecordsBook::kFileName;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) {
        std::filesystem::remove(entry.path(), ignored);
    }
    std::string error;
    Require(engine::WriteTextFileAtomic(path, text, &error, /*sync=*/false));
    strip::RecordsBook first(path);
    strip::RunEntry run;
    run.car = "Eclipse";
    run.track = "ZK_City_Night";
    run.slip.ran = true;
    run.slip.quarterMile = 13.5f;
    first.Book(run);
    Require(!first.HasUnsavedRuns());
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) {
        if (entry.path().filename().string().find(".corrupt") != std::string::npos) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
    const strip::RecordsBook second(path);
    Require(!std::filesystem::exists(path + ".corrupt"));
    Require(second.ToJson() == first.ToJson());
}

void Bindings(const std::string& text) {
    const std::optional<strip::ControlBindings> read = strip::ControlBindings::FromText(text);
    if (!read) return;
    const std::string written = read->ToText();
    const std::optional<strip::ControlBindings> again = strip::ControlBindings::FromText(written);
    Require(again && *again == *read && again->ToText() == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogCapture quiet;
    engine::Log::ClearCaptured();
    engine::StorageStatus::Reset();
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        Records(text);
    } else {
        Bindings(text);
    }
    return 0;
}
