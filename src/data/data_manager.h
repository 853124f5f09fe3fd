#pragma once
// The one long-lived owner of the player's progress: money, the catalogue, the
// career, the race being chosen or run, and the mute state. The first instance
// survives every scene load; a later copy destroys its own object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/cars_data.h"
#include "data/preference_keys.h"
#include "data/progress_data.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace engine {
class AudioMixer;
}

class DataManager : public engine::Component {
  public:
    enum class RaceType : std::int32_t { Enemy = 0, Boss = 1, Tutorial = 2 };

    static constexpr std::string_view MONEY = prefs::kPlayerMoney.name;
    static constexpr std::string_view CHAPTER = prefs::kCurrentChapter.name;
    static constexpr std::string_view LAST_USED_CAR = prefs::kLastUsedCar.name;
    static constexpr std::string_view SOUND_MUTED = prefs::kSoundMuted.name;
    static constexpr std::string_view CARS_FILE_NAME = "CarData.json";
    static constexpr std::string_view PROGRESS_FILE_NAME = "ProgressData.json";
    static constexpr std::int32_t kStartingMoney = 60000;
    static constexpr float kMutedVolume = -80.0f;
    static constexpr const char* kMasterVolume = "Master_Volume";

    // Set at creation from the data folder.
    static std::string CARS_PATH;
    static std::string PROGRESS_PATH;

    // The surviving instance; null before the first one wakes and after it is destroyed.
    static DataManager* Instance;
    static engine::Event<> OnMoneyAdded;

    // The catalogue and career exist from Awake on (of the surviving instance).
    ::CarsData& CarsData() { return *carsData_; }
    std::unique_ptr<::ProgressData> ProgressData;

    std::int32_t Money() const { return money; }
    // Stores the money under "PlayerMoney" and raises OnMoneyAdded.
    void SetMoney(std::int32_t value);
    // Negative amounts pay for purchases; there is no lower bound. The sum
    // stops at the 32-bit limits instead of wrapping around.
    void AddRemoveMoney(std::int32_t reward);

    // Writes the cars file, then the progress file, each on its own: a cars
    // file that cannot be written does not hold back the progress file. False
    // (logged, and reported to engine::StorageStatus) when either failed. A
    // file that was there at start but could not be read is never written
    // over in this run.
    bool Save();
    // Money lives in the preference store and what it pays for in the save
    // files, two writes that a crash can fall between. Each of these writes
    // both now, in the order that leaves the player's side whole when only
    // the first lands. A prize: the money first, so a crash before the result
    // is written leaves the player paid and the race still there to win, not
    // the race won and its prize gone for good.
    bool SavePrizeAndResult();
    // A purchase: the car or level first, so a crash before the money is
    // written leaves it bought and the money still there, never paid for and
    // missing.
    bool SavePurchase();
    void MuteSound();
    void HandleMenuCarIdChanged(ZK_CarTemplate* car);

    engine::Routine LoadLastUsedCar();
    engine::Routine WaitSeconds();

    // The race being chosen or run; only avaibleChapter is kept across runs.
    ZK_CarTemplate* currentlyUsingCar = nullptr;
    RaceType raceType = RaceType::Enemy;
    std::int32_t currentChapter = 0;
    std::int32_t avaibleChapter = 0;
    std::int32_t currentRanking = 25;
    std::int32_t currentBoss = 3;
    // Set by the scene; its exposed "Master_Volume" is the master volume in dB.
    engine::AudioMixer* audioMixer = nullptr;
    bool soundMuted = false;

    // The sound control (app) reaches into the mixer for muting, so this
    // library keeps the mute state without linking any audio code. Until it
    // is installed the master level reads as 0 dB and cannot be set.
    struct MasterVolumeAccess {
        bool (*get)(engine::AudioMixer& mixer, float& decibels) = nullptr;
        void (*set)(engine::AudioMixer& mixer, float decibels) = nullptr;
    };
    static MasterVolumeAccess masterVolume;

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    // Quitting saves as losing focus does: a run that never lost focus would
    // otherwise leave nothing of itself on disk.
    void OnApplicationQuit() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "DataManager"; }

    // What start-up found of one save file, for the saves that follow.
    struct SaveFileState {
        // There, but unreadable: its content is unknown and must survive.
        bool readFailed = false;
        bool refusalLogged = false;
        // Damaged: its text, still to be copied aside before it is replaced.
        bool copyPending = false;
        std::string damagedText;
        // The cause of the save failure in force, empty while saves succeed:
        // the log gets the first failure and the recovery, not every retry.
        std::string failingCause;
    };

  private:
    template <typename Data, typename Merge>
    void LoadSaveFile(const std::string& path, SaveFileState& state, Data& data, Merge merge);
    template <typename Data>
    bool SaveFile(const std::string& path, SaveFileState& state, const Data& data);
    static void SaveFailed(const std::string& path, SaveFileState& state, const std::string& error,
                           const std::string& cause);

    SaveFileState carsFile_;
    SaveFileState progressFile_;
    bool isInstance_ = false;
    std::int32_t money = 0;
    std::unique_ptr<::CarsData> carsData_;
};
