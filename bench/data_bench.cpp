// Start-up of DataManager with both save files present (read, parse, merge
// onto the built-in catalogue and career), and Save() of both files with the
// disk sync left out, so the figure is the game's own work. The two smaller
// benchmarks split those figures: what the game data does itself (build the
// built-in data and merge already parsed documents; produce the text) against
// what reading, parsing and writing files cost.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/data_manager.h"
#include "data/file_utils.h"
#include "data/player_data.h"
#include "data/save_files.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/json_reader.h"
#include "engine/io/preference_store.h"

namespace {

class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "shiftpoint-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        engine::DataFolder::SetPath(path_);
        engine::PreferenceStore::Instance().Load(path_ + "/prefs.json");
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

  private:
    std::string path_;
};

DataManager* CreateManager(engine::AudioMixer& mixer) {
    engine::World& world = engine::World::Current();
    world.BeginConstruction();
    DataManager* manager = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    manager->audioMixer = &mixer;
    world.EndConstruction();
    return manager;
}

// Save files of a game in progress: some cars bought and upgraded, some of
// the career won, so the merge has real work on every car.
void WriteSaveFilesInProgress(engine::AudioMixer& mixer) {
    DataManager* manager = CreateManager(mixer);
    int i = 0;
    for (const auto& car : manager->CarsData().cars) {
        if (i % 3 == 0) car->CarStatus = ZK_CarTemplate::Status::Bought;
        for (CarPart& part : car->parts) part.upgradeLevel = (i++ % 6) - 1;
    }
    for (auto& chapter : manager->ProgressData->chapterEnemies) {
        for (std::size_t e = 0; e < chapter.size(); e += 2) chapter[e].Defeated = true;
    }
    manager->ProgressData->chapterBosses[0][0].Wins = 1;
    FileUtils::syncWrites = true;
    manager->Save();
    engine::DestroyImmediate(manager->gameObject());
}

void BM_DataManagerStartUp(benchmark::State& state) {
    engine::LogCapture quiet;
    BenchFolder folder;
    engine::AudioMixer mixer;
    mixer.ExposeParameter(DataManager::kMasterVolume, 0.0f);
    engine::World world;
    WriteSaveFilesInProgress(mixer);
    for (auto _ : state) {
        DataManager* manager = CreateManager(mixer);
        benchmark::DoNotOptimize(manager->CarsData().cars.size());
        state.PauseTiming();
        if (!quiet.Lines().empty()) state.SkipWithError("the save files did not load cleanly");
        engine::DestroyImmediate(manager->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DataManagerStartUp)->Unit(benchmark::kMillisecond);

void BM_DataManagerSaveWithoutSync(benchmark::State& state) {
    engine::LogCapture quiet;
    BenchFolder folder;
    engine::AudioMixer mixer;
    engine::World world;
    WriteSaveFilesInProgress(mixer);
    DataManager* manager = CreateManager(mixer);
    FileUtils::syncWrites = false;
    for (auto _ : state) {
        if (!manager->Save()) state.SkipWithError("Save() failed");
    }
    FileUtils::syncWrites = true;
    engine::DestroyImmediate(manager->gameObject());
}
BENCHMARK(BM_DataManagerSaveWithoutSync)->Unit(benchmark::kMillisecond);

void BM_BuildAndMergeParsedSaves(benchmark::State& state) {
    CarsData carsInProgress;
    ProgressData progressInProgress;
    int i = 0;
    for (const auto& car : carsInProgress.cars) {
        for (CarPart& part : car->parts) part.upgradeLevel = (i++ % 6) - 1;
    }
    const nlohmann::json cars = *engine::ParseJson(*ToSaveText(carsInProgress, nullptr), nullptr);
    const nlohmann::json progress =
        *engine::ParseJson(*ToSaveText(progressInProgress, nullptr), nullptr);
    for (auto _ : state) {
        CarsData catalogue;
        ProgressData career;
        benchmark::DoNotOptimize(MergeSavedCars(cars, catalogue).size());
        benchmark::DoNotOptimize(MergeSavedProgress(progress, career).size());
    }
}
BENCHMARK(BM_BuildAndMergeParsedSaves)->Unit(benchmark::kMillisecond);

void BM_SaveTextOfBothFiles(benchmark::State& state) {
    CarsData cars;
    ProgressData progress;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToSaveText(cars, nullptr)->size());
        benchmark::DoNotOptimize(ToSaveText(progress, nullptr)->size());
    }
}
BENCHMARK(BM_SaveTextOfBothFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
