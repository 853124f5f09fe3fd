/*
 * Keeps two car choices and two on/off switches directly in the preference store, with no copy in
 * memory, so every read reflects the last write. Setting a car stores its id first, then looks up
 * its record and hands that to the listeners. The lookup needs the catalogue; without it the id
 * stays stored but no event is raised.
 */
#include "data/game_data.h"

#include "data/car_template.h"
#include "data/game_config.h"
#include "data/player_data.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"

engine::Event<ZK_CarTemplate*> ZK_GameData::MenuCarIdChanged =
    engine::Event<ZK_CarTemplate*>::WithNoOpHandler();
engine::Event<ZK_CarTemplate*> ZK_GameData::PlayerCarIdChanged =
    engine::Event<ZK_CarTemplate*>::WithNoOpHandler();

namespace {

// Only an absent key gives the default; a stored id comes back unchecked, even if no car has it.
std::string StoredCarId(std::string_view key) {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    if (!store.HasKey(key)) return std::string(ZK_GameConfig::DEFAULT_CAR_ID);
    return store.GetString(key);
}

}  // namespace

std::string ZK_GameData::MenuCarId() { return StoredCarId(MENU_CAR); }

void ZK_GameData::SetMenuCarId(std::string_view value) {
    engine::PreferenceStore::Instance().SetString(MENU_CAR, value);
    // An unknown id such as "Foo" stays stored, while listeners receive the "Eclipse" record.
    ZK_CarTemplate* car = ZK_PlayerData::Instance().GetCarTemplate(value);
    if (!car) {
        engine::Log::Error("DATA: no catalogue to take the menu car from");
        return;
    }
    // Must precede the event, so that listeners see current values.
    car->UpdateCarStats();
    MenuCarIdChanged.Raise(car);
}

std::string ZK_GameData::PlayerCarId() { return StoredCarId(PLAYER_CAR); }

void ZK_GameData::SetPlayerCarId(std::string_view value) {
    engine::PreferenceStore::Instance().SetString(PLAYER_CAR, value);
    ZK_CarTemplate* car = ZK_PlayerData::Instance().GetCarTemplate(value);
    if (!car) {
        engine::Log::Error("DATA: no catalogue to take the player car from");
        return;
    }
    // Unlike the menu car, the record is passed on without refreshing its stats here.
    PlayerCarIdChanged.Raise(car);
}

bool ZK_GameData::IsGameSoundActive() {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    // GetInt alone could not tell a missing key from a stored 0, which means off.
    if (!store.HasKey(SOUND_STATE)) return true;
    return store.GetInt(SOUND_STATE) != 0;
}

void ZK_GameData::SetIsGameSoundActive(bool value) {
    engine::PreferenceStore::Instance().SetInt(SOUND_STATE, value ? 1 : 0);
}

bool ZK_GameData::IsShiftCueOn() {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    return !store.HasKey(SHIFT_CUE) || store.GetInt(SHIFT_CUE) != 0;
}

void ZK_GameData::SetIsShiftCueOn(bool value) {
    engine::PreferenceStore::Instance().SetInt(SHIFT_CUE, value ? 1 : 0);
}
