// Writing and parsing a document the size and shape of the cars save file:
// thirty car objects, each with a list of parts holding small integer arrays.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/io/json_reader.h"
#include "engine/io/json_writer.h"

namespace {

constexpr int kCars = 30;
// Indexes kPartTypes, so it may not exceed the number of names listed there; a larger value would
// read past the end of the array.
constexpr int kPartsPerCar = 7;
constexpr int kLevels = 5;
const char* const kPartTypes[] = {"Wheels",  "Nitro", "Exhaust", "Engine",
                                  "Gearbox", "Turbo", "Body"};

// Builds the text from the loop counters alone, so every call gives the same bytes and both
// benchmarks work on the same document. Each value inside an object follows its Key, and each
// Begin is closed by its End in reverse order.
std::string WriteSaveDocument() {
    engine::JsonWriter w;
    w.BeginObject();
    w.Key("cars");
    w.BeginArray();
    for (int car = 0; car < kCars; ++car) {
        w.BeginObject();
        w.Key("CarName");
        w.String("Car " + std::to_string(car));
        w.Key("CarStatus");
        w.EnumName(car % 3 == 0 ? "Bought" : "Avaible");
        for (const char* field :
             {"Tier", "Price", "BasicEngineValue", "EngineValue", "MaxEngineValue",
              "BasicGearBoxValue", "GearBoxValue", "MaxGearBoxValue", "BasicWeightValue",
              "WeightValue", "MaxWeightValue"}) {
            w.Key(field);
            // The field name's length makes the values within a car differ: for car 2, "Tier"
            // gives 2004 and "Price" 2005. Across the cars the numbers run from one digit to five.
            w.Int(car * 1000 + static_cast<std::int64_t>(std::string_view(field).size()));
        }
        w.Key("HorsePower");
        w.BeginArray();
        // Car 29 gets about 180.5, 183.4 and 186.3, so most values have a fraction to format; car
        // 0 gets 180.5 three times.
        for (int i = 0; i < 3; ++i) w.Float(180.5f + static_cast<float>(car * i) * 0.1f);
        w.EndArray();
        w.Key("parts");
        w.BeginArray();
        for (int part = 0; part < kPartsPerCar; ++part) {
            w.BeginObject();
            w.Key("partType");
            w.EnumName(kPartTypes[part]);
            w.Key("upgradeLevel");
            w.Int(part % 4);
            for (const char* table : {"upgradePrices", "enginePowerImprovment", "gearBoxImprovment",
                                      "weightImprovment"}) {
                w.Key(table);
                w.BeginArray();
                // Part 0 gets 0, 75, 150, 225, 300 and part 6 gets 0, 225, 450, 675, 900, the same
                // in all four tables.
                for (int level = 0; level < kLevels; ++level) w.Int(level * (part + 3) * 25);
                w.EndArray();
            }
            w.EndObject();
        }
        w.EndArray();
        w.Key("FakeWeight");
        w.Int(1200 + car);
        w.Key("BasicFakeWeight");
        w.Int(1200);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return w.Finish().value();
}

void BM_WriteSaveDocument(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = WriteSaveDocument();
        // Overwritten rather than summed: the size is the same each pass, so multiplying it by the
        // iteration count below gives the total.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["document_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSaveDocument)->Unit(benchmark::kMicrosecond);

void BM_ParseSaveDocument(benchmark::State& state) {
    // Built once ahead of the loop, so the writer's cost stays out of the parse time.
    const std::string text = WriteSaveDocument();
    for (auto _ : state) {
        // The parsed document is destroyed at the end of each pass, so the time includes freeing
        // it.
        std::optional<nlohmann::json> parsed = engine::ParseJson(text, nullptr);
        if (!parsed) state.SkipWithError("the document did not parse");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["document_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseSaveDocument)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
