#include "data/data_manager.h"

#include <limits>

#include "data/file_utils.h"
#include "data/game_config.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "data/save_files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/json_reader.h"
#include "engine/io/preference_store.h"
#include "engine/io/text_file.h"

std::string DataManager::CARS_PATH;
std::string DataManager::PROGRESS_PATH;
DataManager* DataManager::Instance = nullptr;
engine::Event<> DataManager::OnMoneyAdded;
DataManager::MasterVolumeAccess DataManager::masterVolume;

namespace {

// False when there is no mixer or it cannot report the level.
bool ReadMasterVolume(engine::AudioMixer* mixer, float& decibels) {
    return mixer && DataManager::masterVolume.get &&
           DataManager::masterVolume.get(*mixer, decibels);
}

void WriteMasterVolume(engine::AudioMixer* mixer, float decibels) {
    if (mixer && DataManager::masterVolume.set) DataManager::masterVolume.set(*mixer, decibels);
}

}  // namespace

namespace {

// Reads and parses one save file and merges it with `merge`. A file that is
// missing is a first start. One that cannot be read is treated as missing. One
// that does not parse or fails any check is logged in one line and kept aside
// as ".corrupt", so the next save writes a fresh file without destroying the
// evidence; whatever passed the checks has been merged already.
template <typename Data, typename Merge>
void LoadSaveFile(const std::string& path, Data& data, Merge merge) {
    if (!engine::FileExists(path)) return;
    std::string text;
    std::string why;
    if (!engine::ReadTextFile(path, text, &why)) {
        engine::Log::Error("DATA: " + path + " cannot be read (" + why + "); built-in data used");
        return;
    }
    std::optional<nlohmann::json> document = engine::ParseJson(text, &why);
    if (!document) {
        engine::Log::Error("DATA: " + path + " is damaged: not valid JSON (" + why +
                           "); built-in data used, file kept aside as .corrupt");
        engine::KeepAsideCorrupt(path);
        return;
    }
    SaveProblems problems = merge(*document, data);
    if (problems.empty()) return;
    engine::Log::Error("DATA: " + path + " is damaged: " + DescribeProblems(problems) +
                       "; built-in data used for what failed, file kept aside as .corrupt");
    engine::KeepAsideCorrupt(path);
}

}  // namespace

void DataManager::Awake() {
    // 1
    if (Instance) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    isInstance_ = true;
    engine::DontDestroyOnLoad(gameObject());

    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    // 2, 3
    SetMoney(prefs.GetInt(MONEY, kStartingMoney));
    avaibleChapter = prefs.GetInt(CHAPTER, 0);
    // 4
    const std::string& folder = engine::DataFolder::Path();
    CARS_PATH = folder + "/" + std::string(CARS_FILE_NAME);
    PROGRESS_PATH = folder + "/" + std::string(PROGRESS_FILE_NAME);
    // 5, 6
    carsData_ = std::make_unique<::CarsData>();
    LoadSaveFile(CARS_PATH, *carsData_, MergeSavedCars);
    ProgressData = std::make_unique<::ProgressData>();
    LoadSaveFile(PROGRESS_PATH, *ProgressData, MergeSavedProgress);
    // 7
    ZK_GameData::MenuCarIdChanged.Subscribe(this, &DataManager::HandleMenuCarIdChanged);
    // 8
    StartRoutine(LoadLastUsedCar());
    // 9
    soundMuted = prefs.GetInt(SOUND_MUTED, 0) != 0;
    // 10
    StartRoutine(WaitSeconds());
}

void DataManager::OnDestroy() {
    if (!isInstance_) return;
    ZK_GameData::MenuCarIdChanged.Unsubscribe(this, &DataManager::HandleMenuCarIdChanged);
    Instance = nullptr;
    // The player data points into this catalogue.
    ZK_PlayerData::ResetInstance();
}

void DataManager::OnApplicationFocus(bool /*hasFocus*/) { Save(); }

engine::Routine DataManager::LoadLastUsedCar() {
    co_await engine::WaitForSeconds(0.5f);
    ZK_GameData::SetMenuCarId(engine::PreferenceStore::Instance().GetString(
        LAST_USED_CAR, ZK_GameConfig::DEFAULT_CAR_ID));
}

engine::Routine DataManager::WaitSeconds() {
    co_await engine::WaitForEndOfFrame();
    WriteMasterVolume(audioMixer, soundMuted ? kMutedVolume : 0.0f);
}

void DataManager::SetMoney(std::int32_t value) {
    money = value;
    engine::PreferenceStore::Instance().SetInt(MONEY, value);
    OnMoneyAdded.Raise();
}

void DataManager::AddRemoveMoney(std::int32_t reward) {
    const std::int64_t sum = static_cast<std::int64_t>(money) + reward;
    const std::int64_t low = std::numeric_limits<std::int32_t>::min();
    const std::int64_t high = std::numeric_limits<std::int32_t>::max();
    SetMoney(static_cast<std::int32_t>(sum < low ? low : sum > high ? high : sum));
}

bool DataManager::Save() {
    if (!carsData_ || !ProgressData) return false;
    if (!FileUtils::SaveJsonFile(CARS_PATH, *carsData_)) return false;
    return FileUtils::SaveJsonFile(PROGRESS_PATH, *ProgressData);
}

void DataManager::MuteSound() {
    float volume = 0.0f;
    if (!ReadMasterVolume(audioMixer, volume)) volume = 0.0f;
    const bool mute = volume == 0.0f;
    WriteMasterVolume(audioMixer, mute ? kMutedVolume : 0.0f);
    soundMuted = mute;
    engine::PreferenceStore::Instance().SetInt(SOUND_MUTED, mute ? 1 : 0);
}

void DataManager::HandleMenuCarIdChanged(ZK_CarTemplate* car) {
    currentlyUsingCar = car;
    if (car) engine::PreferenceStore::Instance().SetString(LAST_USED_CAR, car->Id());
}
