/*
 * Runs DataManager through whole game runs in a test folder: first start, restart, muting, money
 * changes, and save files that are damaged, unreadable or impossible to write. CreateManager
 * restores money and progress at once, while the mute level and the last used car follow only as
 * frames run, so tests that need them advance the clock first. Save, a focus change and Quit write
 * CarData.json and ProgressData.json; Restart begins another run on the same folder and
 * preferences. A save file must therefore be put in place before CreateManager. What went wrong is
 * read back from the captured log and from StorageStatus, both cleared where a case counts its own
 * messages.
 */
#include "data/data_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "data/game_data.h"
#include "data/player_data.h"
#include "data_test_support.h"
#include "engine/core/log.h"
#include "engine/io/json_reader.h"
#include "engine/io/storage_status.h"

namespace {

using data_test::DataScene;
using data_test::GoldenPath;
using data_test::ReadFile;
using data_test::WriteFile;
using Status = ZK_CarTemplate::Status;

// Members are built in the order scene, log and destroyed in reverse, so the log capture ends
// while the scene still stands. Both exist before the constructor body runs and until the
// destructor body has finished.
class DataManagerTest : public ::testing::Test {
  protected:
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }
    float Volume() {
        // The odd start value is no level a test expects, so a parameter that GetFloat leaves
        // unwritten fails the comparison instead of passing as 0 dB.
        float v = 12345.0f;
        scene.mixer.GetFloat(DataManager::kMasterVolume, v);
        return v;
    }
    std::string CarsFile() { return scene.folder.File("CarData.json"); }
    std::string ProgressFile() { return scene.folder.File("ProgressData.json"); }

    // StorageStatus is reached through static calls and outlives a test. Clearing it on both sides
    // keeps one test's notices from being counted in the next.
    DataManagerTest() { engine::StorageStatus::Reset(); }
    ~DataManagerTest() override { engine::StorageStatus::Reset(); }

    DataScene scene;
    engine::LogCapture log;
};

TEST_F(DataManagerTest, FirstStartOfANewGame) {
    int moneyEvents = 0;
    // Subscribed before the manager exists, because the starting money is announced during
    // creation and a later subscription would miss it.
    engine::ScopedSubscription<> counting(DataManager::OnMoneyAdded, [&] { ++moneyEvents; });
    DataManager* dm = scene.CreateManager();

    ASSERT_EQ(DataManager::Instance, dm);
    EXPECT_TRUE(dm->gameObject()->survivesSceneLoads());
    EXPECT_EQ(dm->Money(), 60000);
    // The fallback of -1 tells a stored 60000 from a missing key; the starting money must reach
    // the preferences without a save.
    EXPECT_EQ(Prefs().GetInt("PlayerMoney", -1), 60000);
    EXPECT_EQ(moneyEvents, 1);
    EXPECT_EQ(dm->avaibleChapter, 0);
    EXPECT_EQ(DataManager::CARS_PATH, CarsFile());
    EXPECT_EQ(DataManager::PROGRESS_PATH, ProgressFile());
    for (const auto& car : dm->CarsData().cars) EXPECT_EQ(car->CarStatus, Status::Avaible);
    for (const auto& chapter : dm->ProgressData->chapterEnemies) {
        for (const auto& enemy : chapter) EXPECT_FALSE(enemy.Defeated);
    }
    EXPECT_EQ(dm->raceType, DataManager::RaceType::Enemy);
    EXPECT_EQ(dm->currentChapter, 0);
    EXPECT_EQ(dm->currentRanking, 25);
    EXPECT_EQ(dm->currentBoss, 3);
    EXPECT_FALSE(dm->soundMuted);
    EXPECT_EQ(dm->currentlyUsingCar, nullptr);
    // Creating a new game writes no car file; it first appears with a save.
    EXPECT_FALSE(scene.folder.Exists("CarData.json"));
    EXPECT_TRUE(log.Lines().empty());
}

// Follows two delays: the stored mute state reaches the mixer at the end of the first frame, and
// the stored car is chosen about half a second in.
TEST_F(DataManagerTest, TheTimedRoutinesRestoreTheLastCarAndTheMuteState) {
    Prefs().SetString("LastUsedCar", "Golf");
    Prefs().SetInt("SoundMuted", 1);
    // A level that is neither muted nor full, so the checks before and after the first frame show
    // exactly when the mixer is touched.
    scene.mixer.SetFloat(DataManager::kMasterVolume, 3.0f);
    DataManager* dm = scene.CreateManager();
    EXPECT_TRUE(dm->soundMuted);
    EXPECT_EQ(Volume(), 3.0f) << "applied at the end of the first frame, not before";
    scene.world->Frame(1.0 / 60);
    EXPECT_EQ(Volume(), -80.0f);

    // With the first frame that makes about 0.42 s and still no car; the next 0.2 s bring it to
    // about 0.62 s, past the moment of choice.
    scene.RunFor(0.4);
    EXPECT_EQ(dm->currentlyUsingCar, nullptr);
    scene.RunFor(0.2);
    ASSERT_NE(dm->currentlyUsingCar, nullptr);
    EXPECT_EQ(dm->currentlyUsingCar->Id(), "Golf");
    EXPECT_EQ(ZK_GameData::MenuCarId(), "Golf");
    EXPECT_EQ(Prefs().GetString("LastUsedCar"), "Golf");
}

TEST_F(DataManagerTest, ASecondCopyDestroysItselfAndDoesNothingElse) {
    DataManager* first = scene.CreateManager();
    scene.RunFor(1.0);
    // An amount other than the starting 60000, so a copy that set up a new game would show in it.
    // The event counter is attached after this call and counts just what the copy causes.
    first->SetMoney(500);
    int moneyEvents = 0;
    engine::ScopedSubscription<> counting(DataManager::OnMoneyAdded, [&] { ++moneyEvents; });
    // The subscriber count is the trace a copy would leave behind if it hooked itself up before
    // being destroyed, or if it failed to unhook.
    const std::size_t handlers = ZK_GameData::MenuCarIdChanged.SubscriberCount();

    DataManager* second = scene.CreateManager("DataManager (copy)");
    engine::GameObject* copy = second->gameObject();
    // The copy is gone from the world after one frame. Its pointer was taken before that and must
    // not be followed from here on.
    scene.world->Frame(1.0 / 60);
    EXPECT_EQ(DataManager::Instance, first);
    EXPECT_EQ(scene.world->Find("DataManager (copy)"), nullptr);
    (void)copy;
    EXPECT_EQ(moneyEvents, 0);
    EXPECT_EQ(first->Money(), 500);
    EXPECT_EQ(ZK_GameData::MenuCarIdChanged.SubscriberCount(), handlers);
    // Long enough for the delayed routines of a copy to have run, had it started them; the stored
    // money must still be 500 after that.
    scene.RunFor(1.0);
    EXPECT_EQ(Prefs().GetInt("PlayerMoney"), 500);
}

// Losing and gaining focus both save, and an untouched new game must match the golden files byte
// for byte.
TEST_F(DataManagerTest, EveryFocusChangeWritesBothFilesAsTheTablesGiveThem) {
    DataManager* dm = scene.CreateManager();
    scene.RunFor(1.0);
    scene.world->SetApplicationFocus(false);
    const std::string cars = ReadFile(CarsFile());
    const std::string progress = ReadFile(ProgressFile());
    EXPECT_TRUE(cars == ReadFile(GoldenPath("CarData.json")));
    EXPECT_TRUE(progress == ReadFile(GoldenPath("ProgressData.json")));
    EXPECT_EQ(Prefs().GetInt("PlayerMoney"), 60000);

    // With both files deleted, their return can come only from the focus gain and not from the
    // save before it.
    std::filesystem::remove(CarsFile());
    std::filesystem::remove(ProgressFile());
    scene.world->SetApplicationFocus(true);
    EXPECT_EQ(ReadFile(CarsFile()), cars);
    EXPECT_EQ(ReadFile(ProgressFile()), progress);

    EXPECT_TRUE(dm->Save());
    // The folder may hold the two save files and the preferences and nothing else, so a temporary
    // file left over from writing fails here.
    for (const auto& entry : std::filesystem::directory_iterator(scene.folder.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "CarData.json" || name == "ProgressData.json" || name == "prefs.json")
            << "left behind: " << name;
    }
}

// Changes one value of each kind in the first run and looks for it in the second. Car and progress
// records travel through the JSON files, money and the chapter number through the preferences.
TEST_F(DataManagerTest, ASecondRunRestoresWhatTheFirstSaved) {
    {
        DataManager* dm = scene.CreateManager();
        scene.RunFor(1.0);
        ZK_CarTemplate* golf = dm->CarsData().FindById("Golf");
        golf->CarStatus = Status::Bought;
        golf->FindPart(CarPart::PartType::Engine)->upgradeLevel = 1;
        // A price edited in memory is part of the saved record too: 77 must come back in the next
        // run rather than the table's own figure.
        golf->FindPart(CarPart::PartType::Engine)->upgradePrices[2] = 77;
        ZK_PlayerData::Instance()._BoughtCars.Add(golf->Id(), golf);
        ZK_GameData::SetMenuCarId("Golf");
        dm->ProgressData->chapterEnemies[0][23].Defeated = true;
        dm->ProgressData->chapterBosses[0][0].Wins = 1;
        dm->AddRemoveMoney(-1000);
        Prefs().SetInt("CurrentChapter", 1);
        // Money was stored when it changed, but the car and progress edits reach the disk only
        // with this save. The block then ends, so no pointer from the first run is used after
        // Restart.
        scene.world->SetApplicationFocus(false);
    }
    scene.Restart();
    DataManager* dm = scene.CreateManager();
    EXPECT_EQ(dm->Money(), 59000);
    EXPECT_EQ(dm->avaibleChapter, 1);
    ZK_CarTemplate* golf = dm->CarsData().FindById("Golf");
    EXPECT_EQ(golf->CarStatus, Status::Bought);
    EXPECT_EQ(golf->FindPart(CarPart::PartType::Engine)->upgradePrices[2], 77);
    EXPECT_TRUE(dm->ProgressData->chapterEnemies[0][23].Defeated);
    EXPECT_EQ(dm->ProgressData->chapterBosses[0][0].Wins, 1);
    // The list of bought cars must be rebuilt from the loaded status and point to this run's Golf,
    // not to the object from the run before.
    EXPECT_EQ(ZK_PlayerData::Instance().BoughtCarsList(), (std::vector<ZK_CarTemplate*>{golf}));

    scene.RunFor(0.6);
    ASSERT_EQ(dm->currentlyUsingCar, golf);
    // The value is worked out by the time the car is chosen: the engine part came back at level 1,
    // which adds 5 + 7 = 12 to the basic value.
    EXPECT_EQ(golf->EngineValue, golf->BasicEngineValue + 5 + 7);
    EXPECT_TRUE(log.Lines().empty());
}

// The toggle goes by the mixer's level and not by soundMuted: exactly 0 dB mutes to -80, and a
// level that differs from 0 is set back to 0.
TEST_F(DataManagerTest, MuteSoundToggles) {
    DataManager* dm = scene.CreateManager();
    // Lets the end of the first frame pass, so the manager's own setting of the level cannot land
    // between the toggles.
    scene.RunFor(0.1);
    dm->MuteSound();
    EXPECT_EQ(Volume(), -80.0f);
    EXPECT_TRUE(dm->soundMuted);
    EXPECT_EQ(Prefs().GetInt("SoundMuted"), 1);
    dm->MuteSound();
    EXPECT_EQ(Volume(), 0.0f);
    EXPECT_FALSE(dm->soundMuted);
    EXPECT_EQ(Prefs().GetInt("SoundMuted", -1), 0);

    // The level is -3 while soundMuted is false. Going by the flag, this call would mute; going by
    // the level, it unmutes.
    scene.mixer.SetFloat(DataManager::kMasterVolume, -3.0f);
    dm->MuteSound();
    EXPECT_EQ(Volume(), 0.0f) << "anything but exactly 0 dB unmutes";
    EXPECT_FALSE(dm->soundMuted);

    engine::AudioMixer bare;
    dm->audioMixer = &bare;
    dm->MuteSound();  // the parameter cannot be read: taken as 0, so this mutes
    EXPECT_TRUE(dm->soundMuted);
    // Without a mixer the call must still return normally and leave the sound marked as muted.
    dm->audioMixer = nullptr;
    dm->MuteSound();
    EXPECT_TRUE(dm->soundMuted);
}

// Each change is written to the preferences and announced once. Sums are 60000 + 6550 = 66550,
// then 66550 - 70000 = -3450.
TEST_F(DataManagerTest, MoneyChangesAreStoredAndAnnounced) {
    DataManager* dm = scene.CreateManager();
    int moneyEvents = 0;
    engine::ScopedSubscription<> counting(DataManager::OnMoneyAdded, [&] { ++moneyEvents; });
    dm->AddRemoveMoney(6550);
    EXPECT_EQ(dm->Money(), 66550);
    dm->AddRemoveMoney(-70000);
    EXPECT_EQ(dm->Money(), -3450) << "callers check affordability; there is no floor";
    EXPECT_EQ(Prefs().GetInt("PlayerMoney"), -3450);
    EXPECT_EQ(moneyEvents, 2);

    // 2147483000 + 1000000 does not fit an int, so the sum must stop at the largest int instead of
    // wrapping to a negative amount. The case below does the same at the lower end.
    dm->SetMoney(2147483000);
    dm->AddRemoveMoney(1000000);
    EXPECT_EQ(dm->Money(), 2147483647);
    dm->SetMoney(-2147483000);
    dm->AddRemoveMoney(-1000000);
    // Written as a subtraction because 2147483648 does not fit an int, so its negative is not an
    // int literal.
    EXPECT_EQ(dm->Money(), -2147483647 - 1);
}

TEST_F(DataManagerTest, AFailedWriteLeavesTheOldFileAndReportsIt) {
    DataManager* dm = scene.CreateManager();
    ASSERT_TRUE(dm->Save());
    const std::string before = ReadFile(ProgressFile());
    // This valid change goes unsaved along with the bad one and is what makes the file differ from
    // the earlier text once a save succeeds.
    dm->ProgressData->chapterEnemies[0][0].Defeated = true;
    // JSON has no way to write infinity, so the progress file cannot be produced and its save must
    // fail before the old file is touched.
    dm->ProgressData->chapterEnemies[0][1].HorsePower = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(dm->Save());
    EXPECT_EQ(ReadFile(ProgressFile()), before);
    EXPECT_EQ(log.Count("DATA: could not save " + ProgressFile()), 1u);

    // Saves come after every race and purchase: the same fault again is not
    // logged again, and the save that works once more is.
    EXPECT_FALSE(dm->Save());
    EXPECT_EQ(log.Count("DATA: could not save " + ProgressFile()), 1u);
    dm->ProgressData->chapterEnemies[0][1].HorsePower = 100.0f;
    EXPECT_TRUE(dm->Save());
    EXPECT_EQ(log.Count(ProgressFile() + " saved again after failing"), 1u);
    EXPECT_NE(ReadFile(ProgressFile()), before);
    // Recovery is logged once, at the change from failing to working; a further good save adds no
    // line.
    EXPECT_TRUE(dm->Save());
    EXPECT_EQ(log.Count("saved again"), 1u);
}

// Destroying the manager must clear the static Instance and drop its one subscription, or later
// calls would reach a destroyed object.
TEST_F(DataManagerTest, TheManagerForgetsItselfWhenDestroyed) {
    DataManager* dm = scene.CreateManager();
    const std::size_t handlers = ZK_GameData::MenuCarIdChanged.SubscriberCount();
    engine::DestroyImmediate(dm->gameObject());
    EXPECT_EQ(DataManager::Instance, nullptr);
    EXPECT_EQ(ZK_GameData::MenuCarIdChanged.SubscriberCount(), handlers - 1);
}

std::string Golden(const char* name) { return ReadFile(GoldenPath(name)); }

// One row of the table below: text is written as file before the game starts, and kept decides
// which check follows the next save.
struct DamagedFile {
    const char* name;
    const char* file;
    std::string text;
    // What the sound part of the file still brought back; empty when nothing
    // of the file could count.
    std::function<void(DataManager&)> kept;
};

TEST_F(DataManagerTest, DamagedSaveFilesAreCopiedAsideAndTheGameGoesOn) {
    const std::string cars = Golden("CarData.json");
    const std::string progress = Golden("ProgressData.json");
    // Parses a golden file, changes a few fields and writes it back, so the result is well-formed
    // JSON whose only damage is in the values.
    auto edited = [](const std::string& text, const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json d = nlohmann::json::parse(text);
        edit(d);
        return d.dump(4);
    };
    // Level 9 is out of range and falls back to -1, while level 3 on the next part and the status
    // of the fifth car must survive beside it.
    const std::string carsWithBadLevel = edited(cars, [](nlohmann::json& d) {
        d["cars"][0]["parts"][0]["upgradeLevel"] = 9;
        d["cars"][0]["parts"][1]["upgradeLevel"] = 3;
        d["cars"][4]["CarStatus"] = "Bought";
    });
    // Leaves two of the three chapter lists and marks an enemy in the first, which must still
    // count although the file is too short.
    const std::string progressWithTwoChapters = edited(progress, [](nlohmann::json& d) {
        d["chapterEnemies"].erase(2);
        d["chapterBosses"].erase(2);
        d["chapterEnemies"][0][0]["Defeated"] = true;
    });
    // 99 wins are out of range and become 0; the neighbouring boss's single win is kept.
    const std::string progressWithBadWins = edited(progress, [](nlohmann::json& d) {
        d["chapterBosses"][0][0]["Wins"] = 99;
        d["chapterBosses"][0][1]["Wins"] = 1;
    });
    using Parts = CarPart::PartType;
    // Texts holding a NUL are built with an explicit length, such as 5 or 3 bytes, since a plain
    // literal would end at the NUL. The 100000 nested brackets must be refused without exhausting
    // the stack.
    const DamagedFile cases[] = {
        {"empty", "CarData.json", "", {}},
        {"truncated", "CarData.json", cars.substr(0, cars.size() / 2), {}},
        {"a NUL byte",
         "CarData.json",
         cars.substr(0, 1000) + std::string(1, '\0') + cars.substr(1000),
         {}},
        {"binary", "CarData.json", std::string("\x00\xff\xfe\x01{", 5), {}},
        {"wrong types", "CarData.json", "{\"cars\": 5}", {}},
        {"very deep", "CarData.json", std::string(100000, '[') + std::string(100000, ']'), {}},
        {"a huge number", "CarData.json",
         "{\"cars\": [{\"CarName\": \"Maibatsu Eclipse\", \"CarStatus\": \"Bought\", "
         "\"parts\": [{\"partType\": \"Wheels\", \"upgradeLevel\": 1e999}]}]}",
         [](DataManager& dm) {
             // The number costs its part, not the car's status beside it.
             EXPECT_EQ(dm.CarsData().cars[0]->CarStatus, Status::Bought);
             EXPECT_EQ(dm.CarsData().cars[0]->FindPart(Parts::Wheels)->upgradeLevel, -1);
         }},
        {"a part level out of range", "CarData.json", carsWithBadLevel,
         [](DataManager& dm) {
             ZK_CarTemplate& eclipse = *dm.CarsData().cars[0];
             EXPECT_EQ(eclipse.FindPart(Parts::Wheels)->upgradeLevel, -1);
             EXPECT_EQ(eclipse.FindPart(Parts::Nitro)->upgradeLevel, 3);
             EXPECT_EQ(dm.CarsData().cars[4]->CarStatus, Status::Bought);
         }},
        {"truncated", "ProgressData.json", progress.substr(0, progress.size() - 3), {}},
        {"a NUL byte", "ProgressData.json", std::string("{\0}", 3), {}},
        {"two chapter lists", "ProgressData.json", progressWithTwoChapters,
         [](DataManager& dm) { EXPECT_TRUE(dm.ProgressData->chapterEnemies[0][0].Defeated); }},
        {"boss wins out of range", "ProgressData.json", progressWithBadWins,
         [](DataManager& dm) {
             EXPECT_EQ(dm.ProgressData->chapterBosses[0][0].Wins, 0);
             EXPECT_EQ(dm.ProgressData->chapterBosses[0][1].Wins, 1);
         }},
        {"wrong types",
         "ProgressData.json",
         "{\"chapterEnemies\": \"x\", \"chapterBosses\": null}",
         {}},
    };
    for (const DamagedFile& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.name);
        scene.Restart();
        // Restart leaves the folder's files in place, so files and .corrupt copies from the
        // previous case go first; a stale copy could otherwise satisfy the check for this one.
        for (const char* other : {"CarData.json", "ProgressData.json", "CarData.json.corrupt",
                                  "ProgressData.json.corrupt"}) {
            std::filesystem::remove(scene.folder.File(other));
        }
        WriteFile(scene.folder.File(c.file), c.text);
        engine::Log::ClearCaptured();

        DataManager* dm = scene.CreateManager();
        scene.RunFor(1.0);
        // The remaining creation steps ran.
        ASSERT_NE(dm->currentlyUsingCar, nullptr);
        // A damaged file must not stop the rest of the start: car, volume and money come out as in
        // a new game.
        EXPECT_EQ(dm->currentlyUsingCar->Id(), "Eclipse");
        EXPECT_EQ(Volume(), 0.0f);
        EXPECT_EQ(dm->Money(), 60000);

        const std::string path = scene.folder.File(c.file);
        // Copied, not moved: until a save writes a sound file, a quit or a
        // crash must still find this one.
        EXPECT_TRUE(ReadFile(path) == c.text);
        EXPECT_TRUE(ReadFile(path + ".corrupt") == c.text);
        EXPECT_EQ(log.Count("DATA: " + path + " is damaged"), 1u);

        if (c.kept) c.kept(*dm);
        // The first save after loading. Where nothing could be kept, it must replace the damaged
        // file with exactly the golden new-game text; where something was kept, the content
        // differs from that and is not compared.
        scene.world->SetApplicationFocus(false);
        if (!c.kept) {
            EXPECT_TRUE(ReadFile(path) == Golden(c.file)) << "a fresh file is written";
        }
    }
}

// The damage a campaign of broken files found to cost whole files: each must
// cost at most the value it hits, and the player is told that a copy of the
// file as it was is kept aside.
TEST_F(DataManagerTest, OneBadByteCostsOnlyTheValueItHits) {
    // The marks are put on the first car and the first chapter, ahead of each case's damage that
    // costs data, so the same checks hold for every row.
    nlohmann::json carsDoc = nlohmann::json::parse(Golden("CarData.json"));
    carsDoc["cars"][0]["CarStatus"] = "Bought";
    carsDoc["cars"][0]["parts"][0]["upgradeLevel"] = 2;
    const std::string cars = carsDoc.dump(4) + "\n";
    nlohmann::json progressDoc = nlohmann::json::parse(Golden("ProgressData.json"));
    progressDoc["chapterEnemies"][0][0]["Defeated"] = true;
    const std::string progress = progressDoc.dump(4) + "\n";
    // Changes the first match only. The searched text must be present: find would otherwise return
    // npos, and replace throws on that position.
    const auto replaced = [](std::string text, const std::string& what, const std::string& with) {
        return text.replace(text.find(what), what.size(), with);
    };
    // The first car's Price is written for readers and ignored on loading.
    const std::string price =
        "\"Price\": " + std::to_string(carsDoc["cars"][0]["Price"].get<int>());
    // The eleventh car is damaged by a byte put after the third byte of its name, leaving the
    // first car's record as it was.
    const std::string laterName = carsDoc["cars"][10]["CarName"].get<std::string>();
    struct Case {
        const char* name;
        const char* file;
        std::string text;
    };
    const Case cases[] = {
        {"a number beyond the double range where it is ignored", "CarData.json",
         replaced(cars, price, "\"Price\": 1e309")},
        {"NaN where it is ignored", "CarData.json", replaced(cars, price, "\"Price\": NaN")},
        {"a trailing NUL", "CarData.json", cars + std::string(1, '\0')},
        {"a second document after the first", "CarData.json", cars + "}{"},
        {"a byte that is not UTF-8 in a later car's name", "CarData.json",
         replaced(cars, laterName, laterName.substr(0, 3) + "\xff" + laterName.substr(3))},
        {"truncated after the first cars", "CarData.json", cars.substr(0, cars.size() * 2 / 3)},
        {"truncated after the first chapter", "ProgressData.json",
         progress.substr(0, progress.size() / 2)},
        {"a trailing NUL", "ProgressData.json", progress + std::string(1, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.name);
        scene.Restart();
        // Matches by the start of the name, which also clears copies set aside earlier, so the
        // name expected for the new copy is free.
        for (const auto& entry : std::filesystem::directory_iterator(scene.folder.File("."))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("CarData", 0) == 0 || name.rfind("ProgressData", 0) == 0) {
                std::filesystem::remove(entry.path());
            }
        }
        // Both files are first written whole and the damaged text then goes over one of them. The
        // other stays readable, so exactly one notice is due.
        WriteFile(scene.folder.File("CarData.json"), cars);
        WriteFile(scene.folder.File("ProgressData.json"), progress);
        WriteFile(scene.folder.File(c.file), c.text);
        engine::StorageStatus::Reset();

        DataManager* dm = scene.CreateManager();
        scene.RunFor(1.0);
        const ZK_CarTemplate& eclipse = *dm->CarsData().cars[0];
        EXPECT_EQ(eclipse.CarStatus, Status::Bought);
        EXPECT_EQ(eclipse.FindPart(CarPart::PartType::Wheels)->upgradeLevel, 2);
        EXPECT_TRUE(dm->ProgressData->chapterEnemies[0][0].Defeated);
        const auto notices = engine::StorageStatus::TakeNew();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, engine::StorageNotice::Kind::SetAside);
        // The notice names the copy by file name alone, without its folder.
        EXPECT_EQ(notices[0].cause, std::string(c.file) + ".corrupt");
        EXPECT_TRUE(ReadFile(scene.folder.File(std::string(c.file) + ".corrupt")) == c.text);
    }
}

// A member given twice keeps its last value, as the reader always has, but
// when that replaced different data it is damage like any other: logged,
// the file as it was copied aside, and the player told.
TEST_F(DataManagerTest, AMemberGivenTwiceThatReplacedDataIsDamage) {
    nlohmann::json carsDoc = nlohmann::json::parse(Golden("CarData.json"));
    carsDoc["cars"][0]["CarStatus"] = "Bought";
    std::string cars = carsDoc.dump(4);
    // The last closing brace ends the outermost object, so the second, empty cars list lands at
    // top level and replaces the full one on reading.
    cars.insert(cars.rfind('}'), ",\n    \"cars\": []\n");
    scene.Restart();
    WriteFile(scene.folder.File("CarData.json"), cars);
    engine::StorageStatus::Reset();
    engine::Log::ClearCaptured();
    scene.CreateManager();
    scene.RunFor(1.0);
    EXPECT_EQ(log.Count("DATA: " + scene.folder.File("CarData.json") + " is damaged"), 1u);
    EXPECT_TRUE(log.Contains("\"cars\" given twice"));
    const auto notices = engine::StorageStatus::TakeNew();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, engine::StorageNotice::Kind::SetAside);
    EXPECT_TRUE(ReadFile(scene.folder.File("CarData.json.corrupt")) == cars)
        << "the first cars list is still there for the player";
}

TEST_F(DataManagerTest, ADamagedPreferenceFileStartsANewPlayer) {
    // The world goes and the preferences are flushed before the damaged text is written, so
    // nothing left from the old run lands on top of it. A new world starts only after the store
    // has loaded the damage.
    scene.world.reset();
    engine::PreferenceStore::Instance().Flush();
    // The length of 17 counts the 16 visible characters, the space included, plus the NUL.
    WriteFile(scene.folder.File("prefs.json"), std::string("{\"PlayerMoney\": \0", 17));
    engine::PreferenceStore::Instance().Load(scene.folder.File("prefs.json"));
    scene.world.emplace();
    DataManager* dm = scene.CreateManager();
    scene.RunFor(1.0);
    EXPECT_EQ(dm->Money(), 60000);
    EXPECT_EQ(ZK_PlayerData::Instance().MultiplayerTickets(), 10);
    ASSERT_NE(dm->currentlyUsingCar, nullptr);
}

// One row of the table below: make puts the obstacle at the save file's path, and kept checks
// after the saves that it is still there.
struct UnreadableFile {
    const char* name;
    const char* file;
    std::function<void(const std::string& path)> make;
    std::function<void(const std::string& path)> kept;
};

// Something stands at a save file's place that cannot be read. Its content is
// unknown, so no save may replace it with new-game data; the other file is
// still saved, since the two hold separate records.
TEST_F(DataManagerTest, ASaveFileThatCannotBeReadIsNeverWrittenOver) {
    // The file inside shows that this is the same folder, not one removed and made again.
    const auto isFolder = [](const std::string& p) {
        EXPECT_TRUE(std::filesystem::exists(p + "/inside"));
    };
    const UnreadableFile cases[] = {
        {"a folder", "CarData.json",
         [](const std::string& p) {
             std::filesystem::create_directory(p);
             WriteFile(p + "/inside", "kept");
         },
         isFolder},
        {"a folder", "ProgressData.json",
         [](const std::string& p) {
             std::filesystem::create_directory(p);
             WriteFile(p + "/inside", "kept");
         },
         isFolder},
        {"a FIFO", "CarData.json",
         [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [](const std::string& p) {
             struct stat info {};
             // lstat looks at the path itself without opening it; opening a FIFO to read would
             // wait for a writer. A failed ASSERT here leaves only the lambda, not the test.
             ASSERT_EQ(::lstat(p.c_str(), &info), 0);
             EXPECT_TRUE(S_ISFIFO(info.st_mode));
         }},
        {"a dangling link", "ProgressData.json",
         [](const std::string& p) { std::filesystem::create_symlink(p + ".on-a-drive", p); },
         [](const std::string& p) { EXPECT_TRUE(std::filesystem::is_symlink(p)); }},
        {"no read permission", "CarData.json",
         [](const std::string& p) {
             WriteFile(p, "{\"cars\": []}");
             ::chmod(p.c_str(), 0200);
         },
         [](const std::string& p) {
             ::chmod(p.c_str(), 0600);
             EXPECT_EQ(ReadFile(p), "{\"cars\": []}");
         }},
    };
    for (const UnreadableFile& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.name);
        scene.Restart();
        for (const char* name : {"CarData.json", "ProgressData.json"}) {
            // remove_all, because a previous case may have left a folder with a file in it, which
            // a plain remove refuses.
            std::filesystem::remove_all(scene.folder.File(name));
        }
        const std::string path = scene.folder.File(c.file);
        c.make(path);
        if (std::string(c.name) == "no read permission" && ::access(path.c_str(), R_OK) == 0) {
            // A user such as root can read the file despite its mode. The kept check still runs,
            // as it also gives the file its normal mode back.
            c.kept(path);
            continue;  // permissions do not hold for this user
        }
        const std::string other = scene.folder.File(
            c.file == std::string("CarData.json") ? "ProgressData.json" : "CarData.json");
        engine::StorageStatus::Reset();
        engine::Log::ClearCaptured();

        DataManager* dm = scene.CreateManager();
        scene.RunFor(1.0);
        ASSERT_NE(dm->currentlyUsingCar, nullptr);
        EXPECT_EQ(log.Count("DATA: " + path + " cannot be read"), 1u);
        const auto notices = engine::StorageStatus::TakeNew();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, engine::StorageNotice::Kind::NotRead);

        // One file held back is enough for Save to report failure, even though the other file is
        // written.
        EXPECT_FALSE(dm->Save());
        scene.world->SetApplicationFocus(false);
        // Two saves were tried, by the call and by the focus change, yet the refusal is logged
        // once for the run.
        EXPECT_EQ(log.Count("DATA: " + path + " is not saved in this run"), 1u);
        EXPECT_TRUE(ReadFile(other) == Golden(std::filesystem::path(other).filename().c_str()));
        c.kept(path);
    }
}

// One bad field: the rest of the file counts, the file stays until a save
// writes a sound one, and quitting is such a save.
TEST_F(DataManagerTest, OneBadFieldThenQuitKeepsEverythingElse) {
    nlohmann::json cars = nlohmann::json::parse(Golden("CarData.json"));
    cars["cars"][0]["CarStatus"] = "Bought";
    cars["cars"][0]["parts"][2]["upgradeLevel"] = 3;
    // Not a status the loader accepts, so this car falls back to Avaible while the first car's
    // status and part level are kept.
    cars["cars"][1]["CarStatus"] = "Sold";
    WriteFile(CarsFile(), cars.dump(4));
    {
        DataManager* dm = scene.CreateManager();
        scene.RunFor(1.0);
        EXPECT_EQ(dm->CarsData().cars[0]->CarStatus, Status::Bought);
        EXPECT_EQ(log.Count("DATA: " + CarsFile() + " is damaged"), 1u);
        // Quit has to write both files: the progress file did not exist until now, and the damaged
        // car file is replaced by a good one.
        scene.world->Quit();
    }
    EXPECT_TRUE(scene.folder.Exists("CarData.json.corrupt"));
    EXPECT_TRUE(scene.folder.Exists("ProgressData.json"));
    engine::Log::ClearCaptured();
    scene.Restart();
    DataManager* dm = scene.CreateManager();
    EXPECT_EQ(dm->CarsData().cars[0]->CarStatus, Status::Bought);
    EXPECT_EQ(dm->CarsData().cars[0]->parts[2].upgradeLevel, 3);
    EXPECT_EQ(dm->CarsData().cars[1]->CarStatus, Status::Avaible);
    // The log was cleared before this run, so zero means that the file written on quitting loads
    // without complaint.
    EXPECT_EQ(log.Count("is damaged"), 0u);
}

TEST_F(DataManagerTest, AFailedSaveIsShownOnceUntilItClears) {
    DataManager* dm = scene.CreateManager();
    scene.RunFor(1.0);
    ASSERT_TRUE(dm->Save());
    // Neither file can replace a folder: both fail for one cause.
    for (const char* name : {"CarData.json", "ProgressData.json"}) {
        std::filesystem::remove(scene.folder.File(name));
        std::filesystem::create_directory(scene.folder.File(name));
        // A file inside keeps the folder from being removed as an empty one.
        WriteFile(scene.folder.File(name) + "/inside", "x");
    }
    EXPECT_FALSE(dm->Save());
    EXPECT_FALSE(dm->Save());
    auto notices = engine::StorageStatus::TakeNew();
    // Two saves with two files each make four failures, but they share one cause and give the
    // player one notice.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, engine::StorageNotice::Kind::NotSaved);
    EXPECT_EQ(notices[0].cause, "is a directory");

    for (const char* name : {"CarData.json", "ProgressData.json"}) {
        std::filesystem::remove_all(scene.folder.File(name));
    }
    EXPECT_TRUE(dm->Save());
    // A save that works clears the active notice, which is what allows the next failure to be
    // shown again.
    EXPECT_TRUE(engine::StorageStatus::Active().empty());
    std::filesystem::remove(CarsFile());
    std::filesystem::create_directory(CarsFile());
    WriteFile(CarsFile() + "/inside", "x");
    EXPECT_FALSE(dm->Save());
    // The same cause as before counts as new, since a good save came in between; one blocked file
    // is enough to raise it.
    EXPECT_EQ(engine::StorageStatus::TakeNew().size(), 1u);
}

}  // namespace
