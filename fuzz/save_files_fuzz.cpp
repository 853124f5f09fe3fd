// libFuzzer target over everything the game data reads from disk: the two
// save files (parsed, then merged onto the built-in data) and the encoded
// preference values. The first byte picks what the rest of the input is:
//
//   0  a whole cars file          1  a whole progress file
//   2  a new game's cars file cut to two cars, with a span replaced by the input
//   3  the same for a progress file
//   4  an encoded preference: key, a NUL, then the stored text
//
// Besides not crashing, every merge must leave data that cannot index out of
// range and that writes out; merged progress must also read back cleanly to
// the same text (for cars that costs a full parse per run, which the unit
// tests already cover).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/prefs_data_loader.h"
#include "data/save_files.h"
#include "engine/core/log.h"
#include "engine/io/json_reader.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

template <typename Data, typename Merge>
void CheckRoundTrip(const Data& data, Merge merge) {
    std::optional<std::string> text = ToSaveText(data, nullptr);
    Require(text.has_value());
    std::optional<nlohmann::json> again = engine::ParseJson(*text, nullptr);
    Require(again.has_value());
    Data fresh;
    Require(merge(*again, fresh).empty());
    Require(ToSaveText(fresh, nullptr) == text);
}

void CheckCars(CarsData& cars) {
    for (const auto& car : cars.cars) {
        Require(car->parts.size() == CarPart::kPartTypeCount);
        for (const CarPart& part : car->parts) {
            Require(part.upgradeLevel >= CarPart::kNoLevel &&
                    part.upgradeLevel <= CarPart::kMaxLevel);
        }
        car->UpdateCarStats();
    }
    Require(ToSaveText(cars, nullptr).has_value());
}

void CheckProgress(const ProgressData& progress) {
    for (const auto& chapter : progress.chapterBosses) {
        for (const auto& boss : chapter) {
            Require(boss.Wins >= 0);
            if (!boss.Defeated) {
                Require(static_cast<std::size_t>(boss.Wins) < boss.HorsePower.size());
                Require(static_cast<std::size_t>(boss.Wins) < boss.Rewards.size());
            }
        }
    }
    CheckRoundTrip(progress, MergeSavedProgress);
}

void MergeCarsText(std::string_view text) {
    std::optional<nlohmann::json> document = engine::ParseJson(text, nullptr);
    if (!document) return;
    CarsData cars;
    DescribeProblems(MergeSavedCars(*document, cars));
    CheckCars(cars);
}

void MergeProgressText(std::string_view text) {
    std::optional<nlohmann::json> document = engine::ParseJson(text, nullptr);
    if (!document) return;
    ProgressData progress;
    DescribeProblems(MergeSavedProgress(*document, progress));
    CheckProgress(progress);
}

// A near-valid document: the new-game text with a span replaced. The first
// four bytes place and size the span.
std::string Spliced(const std::string& base, std::string_view input) {
    if (input.size() < 4) return base;
    const std::size_t at = (static_cast<std::size_t>(static_cast<unsigned char>(input[0])) << 8 |
                            static_cast<unsigned char>(input[1])) *
                           base.size() / 65536;
    const std::size_t length = static_cast<unsigned char>(input[2]) % 64;
    std::string text = base;
    text.replace(at, std::min(length, text.size() - at), input.substr(4));
    return text;
}

void DecodePreference(std::string_view input) {
    const std::size_t nul = input.find('\0');
    if (nul == std::string_view::npos) return;
    const std::string_view key = input.substr(0, nul);
    const std::string_view stored = input.substr(nul + 1);
    std::string value;
    std::string error;
    if (ZK_PrefsDataLoader::DecodePrefText(key, stored, value, error)) {
        std::int32_t i = 0;
        float f = 0.0f;
        if (ZK_PrefsDataLoader::ParseInt(value, i)) {
            Require(ZK_PrefsDataLoader::IntText(i) == value || value[0] == '0' || value[0] == '-');
        }
        ZK_PrefsDataLoader::ParseFloat(value, f);
    }
    std::vector<std::int32_t> values;
    std::string bad;
    ZK_PrefsDataLoader::ParseIntArray(stored, values, bad);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogCapture quiet;
    static const std::string cars = [] {
        nlohmann::json document = *engine::ParseJson(*ToSaveText(CarsData(), nullptr), nullptr);
        nlohmann::json& list = document["cars"];
        list.erase(list.begin() + 2, list.end());
        return document.dump(4, ' ', true) + "\n";
    }();
    static const std::string progress = *ToSaveText(ProgressData(), nullptr);
    engine::Log::ClearCaptured();
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            MergeCarsText(input);
            break;
        case 1:
            MergeProgressText(input);
            break;
        case 2:
            MergeCarsText(Spliced(cars, input));
            break;
        case 3:
            MergeProgressText(Spliced(progress, input));
            break;
        case 4:
            DecodePreference(input);
            break;
    }
    return 0;
}
