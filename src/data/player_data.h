#pragma once
// The player's race tickets, counters and car dictionaries. Created on first
// use from the catalogue of DataManager, so it must not be used before a
// DataManager has built and merged the catalogue.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/car_dictionary.h"
#include "data/player_data_loader.h"
#include "data/preference_keys.h"
#include "engine/core/event.h"
#include "engine/io/local_time.h"

class ZK_CarTemplate;

class ZK_PlayerData {
  public:
    static constexpr std::string_view GHOST_DATA_BUNDLE = prefs::kGhostDataBundle.name;
    static constexpr std::string_view MULTIPLAYER_TICKETS = prefs::kMultiplayerTickets.name;
    static constexpr std::string_view MULTIPLAYER_TICKETS_TIME =
        prefs::kMultiplayerTicketsTime.name;
    static constexpr std::string_view MULTIPLAYER_WINS = prefs::kMultiplayerWins.name;
    static constexpr std::string_view ADS_CD = prefs::kAdsCooldown.name;
    // Read straight from the preference store, not through the encoded layer.
    static constexpr std::string_view MAX_TICKETS_KEY = prefs::kMaxTickets.name;
    static constexpr std::int32_t START_MULTIPLAYER_TICKETS = 10;
    static constexpr std::int32_t RECOVERY_TIME = 600;
    static constexpr std::int32_t ADS = 3;

    using PlayerData = engine::Event<std::int32_t>;
    static PlayerData OnTicketsValueChanged;
    static PlayerData OnMaxTicketsValueChanged;

    static ZK_PlayerData& Instance();
    // Forgets the singleton; the next use builds it again from the current
    // DataManager. Called when the DataManager that owns the catalogue goes.
    static void ResetInstance();

    static std::int32_t MAX_TICKETS();
    static void SetMAX_TICKETS(std::int32_t value);

    // Reading applies any recovery that is due (and stores the result).
    std::int32_t MultiplayerTickets();
    void SetMultiplayerTickets(std::int32_t value);
    engine::DateTime LastTimeMultiplayerTicket();
    void SetLastTimeMultiplayerTicket(const engine::DateTime& time);

    std::int32_t MultiplayerWins();
    void SetMultiplayerWins(std::int32_t value);
    std::int32_t AdsCD();
    void SetAdsCD(std::int32_t value);

    bool HasGhostData(std::string_view track);
    std::string GetGhostData(std::string_view track);
    void SaveGhostData(std::string_view track, std::string_view data);

    bool HasKey(std::string_view key);
    void SetKey(std::string_view key);

    // The record under the id, else the "Eclipse" record (null only when the
    // catalogue was never loaded).
    ZK_CarTemplate* GetCarTemplate(std::string_view CarId);
    void LoadCarsConfigurations();

    std::vector<ZK_CarTemplate*> AvaibleCarsList() const { return _AvaibleCars.Values(); }
    std::vector<ZK_CarTemplate*> BoughtCarsList() const { return _BoughtCars.Values(); }
    CarDictionary& Cars() { return _BoughtCars; }
    CarDictionary& AvaibleCars() { return _AvaibleCars; }
    IPlayerDataLoader& DataLoader() { return *_DataLoader; }

    CarDictionary _BoughtCars;
    CarDictionary _AvaibleCars;

  private:
    ZK_PlayerData();

    std::unique_ptr<IPlayerDataLoader> _DataLoader;

    static std::unique_ptr<ZK_PlayerData> _Instance;
    static std::int32_t _MAX_TICKETS;
};
