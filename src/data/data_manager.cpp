#include "data/data_manager.h"

#include <limits>

#include "data/file_utils.h"
#include "data/game_config.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "data/save_files.h"
#include "engine/core/kept_instance.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/json_salvage.h"
#include "engine/io/preference_store.h"
#include "engine/io/storage_status.h"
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

// Reads and parses one save file and merges it with `merge`. A file that is
// missing is a first start. One that is there but cannot be read is left
// alone, and no save of this run replaces it. One that is damaged (what of
// it can be read is merged) or fails any check is logged in one line and
// copied aside; whatever passed the checks has been merged already, and the
// file itself
// stays until a save writes a sound one, so a quit or crash before that save
// still finds it.
template <typename Data, typename Merge>
void DataManager::LoadSaveFile(const std::string& path, SaveFileState& state, Data& data,
                               Merge merge) {
    state = SaveFileState{};
    engine::RemoveOrphanedTemporaryFiles(path);
    std::string text;
    std::string why;
    std::string cause;
    switch (engine::ReadExistingTextFile(path, text, &why, &cause)) {
        case engine::ReadOutcome::Missing:
            return;
        case engine::ReadOutcome::Failed:
            engine::Log::Error("DATA: " + path + " cannot be read (" + why +
                               "); built-in data used, the file is kept as it is and read "
                               "again at the next start");
            state.readFailed = true;
            engine::StorageStatus::ReadFailed(path, cause);
            return;
        case engine::ReadOutcome::Read:
            break;
    }
    // What a damaged text still holds is merged: one bad byte costs the
    // value it is in, not the file.
    SaveProblems problems;
    std::optional<nlohmann::json> document = engine::ReadJsonDocument(text, problems);
    if (!document) {
        engine::Log::Error("DATA: " + path + " is damaged: " + DescribeProblems(problems) +
                           "; nothing in it could be read, built-in data used, a copy kept "
                           "aside");
    } else {
        SaveProblems merged = merge(*document, data);
        problems.insert(problems.end(), merged.begin(), merged.end());
        if (problems.empty()) return;
        engine::Log::Error("DATA: " + path + " is damaged: " + DescribeProblems(problems) +
                           "; built-in data used for what failed, a copy kept aside");
    }
    state.copyPending = !engine::KeepCopyAsCorrupt(path, text);
    if (state.copyPending) state.damagedText = std::move(text);
}

template <typename Data>
bool DataManager::SaveFile(const std::string& path, SaveFileState& state, const Data& data) {
    if (state.readFailed) {
        if (!state.refusalLogged) {
            engine::Log::Error("DATA: " + path +
                               " is not saved in this run: it could not be read at start and "
                               "is kept as it is");
            state.refusalLogged = true;
        }
        return false;
    }
    std::string cause;
    if (state.copyPending) {
        // The damaged file is replaced only once its copy is safe.
        if (!engine::KeepCopyAsCorrupt(path, state.damagedText, &cause)) {
            SaveFailed(path, state, "the damaged file could not be copied aside first", cause);
            return false;
        }
        state.copyPending = false;
        state.damagedText.clear();
    }
    std::string error;
    if (!FileUtils::SaveJsonFile(path, data, &error, &cause)) {
        SaveFailed(path, state, error, cause);
        return false;
    }
    if (!state.failingCause.empty()) {
        engine::Log::Info("DATA: " + path + " saved again after failing (" + state.failingCause +
                          ")");
        state.failingCause.clear();
    }
    engine::StorageStatus::Saved(path);
    return true;
}

void DataManager::SaveFailed(const std::string& path, SaveFileState& state,
                             const std::string& error, const std::string& cause) {
    const std::string failing = cause.empty() ? std::string("unknown") : cause;
    if (failing != state.failingCause) {
        engine::Log::Error("DATA: could not save " + path + ": " + error);
        state.failingCause = failing;
    }
    engine::StorageStatus::SaveFailed(path, failing);
}

void DataManager::Awake() {
    // 1
    isInstance_ = engine::KeepFirstInstance(Instance, this);
    if (!isInstance_) return;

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
    LoadSaveFile(CARS_PATH, carsFile_, *carsData_, MergeSavedCars);
    ProgressData = std::make_unique<::ProgressData>();
    LoadSaveFile(PROGRESS_PATH, progressFile_, *ProgressData, MergeSavedProgress);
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

void DataManager::OnApplicationQuit() {
    if (isInstance_) Save();
}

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
    // Each file on its own: they hold separate records and each is merged on
    // its own at start, so any mix of an older and a newer file loads.
    const bool cars = SaveFile(CARS_PATH, carsFile_, *carsData_);
    const bool progress = SaveFile(PROGRESS_PATH, progressFile_, *ProgressData);
    return cars && progress;
}

bool DataManager::SavePrizeAndResult() {
    const bool paid = engine::PreferenceStore::Instance().Flush();
    return Save() && paid;
}

bool DataManager::SavePurchase() {
    const bool bought = Save();
    return engine::PreferenceStore::Instance().Flush() && bought;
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
