/*
 * Keeps the player's race tickets, counters, ghost data and car lookups behind one object built on
 * first use. Values go through the loader, except the ticket maximum, which goes straight to the
 * preference store. Tickets recover with no timer: reading the count compares a stored time with
 * the clock and writes the result back. The car dictionaries hold plain pointers into the
 * DataManager's catalogue, so the object must not be used after those records go.
 */
#include "data/player_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/car_template.h"
#include "data/cars_data.h"
#include "data/data_manager.h"
#include "data/game_config.h"
#include "data/prefs_data_loader.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"

ZK_PlayerData::PlayerData ZK_PlayerData::OnTicketsValueChanged;
ZK_PlayerData::PlayerData ZK_PlayerData::OnMaxTicketsValueChanged;
std::unique_ptr<ZK_PlayerData> ZK_PlayerData::_Instance;
std::int32_t ZK_PlayerData::_MAX_TICKETS = 0;

namespace {

std::string Joined(std::string_view a, std::string_view b) {
    std::string s(a);
    s.append(b);
    return s;
}

}  // namespace

ZK_PlayerData::ZK_PlayerData() : _DataLoader(std::make_unique<ZK_PrefsDataLoader>()) {}

ZK_PlayerData& ZK_PlayerData::Instance() {
    if (!_Instance) {
        // The constructor is private, so std::make_unique could not call it. The catalogue is read
        // here once, so an object built before the DataManager keeps empty dictionaries until a
        // reset or another load.
        _Instance.reset(new ZK_PlayerData());
        _Instance->LoadCarsConfigurations();
    }
    return *_Instance;
}

void ZK_PlayerData::ResetInstance() { _Instance.reset(); }

void ZK_PlayerData::LoadCarsConfigurations() {
    if (!DataManager::Instance) {
        engine::Log::Error("DATA: player data used before a DataManager built the catalogue");
        return;
    }
    for (const auto& car : DataManager::Instance->CarsData().cars) {
        _AvaibleCars.Add(car->Id(), car.get());
        // The same record goes into both dictionaries. The status is looked at during this load,
        // so a later purchase does not reach _BoughtCars by itself.
        if (car->CarStatus == ZK_CarTemplate::Status::Bought) _BoughtCars.Add(car->Id(), car.get());
    }
}

ZK_CarTemplate* ZK_PlayerData::GetCarTemplate(std::string_view CarId) {
    if (ZK_CarTemplate* car = _AvaibleCars.Find(CarId)) return car;
    return _AvaibleCars.Find(ZK_GameConfig::DEFAULT_CAR_ID);
}

std::int32_t ZK_PlayerData::MAX_TICKETS() {
    return engine::PreferenceStore::Instance().GetInt(MAX_TICKETS_KEY, START_MULTIPLAYER_TICKETS);
}

void ZK_PlayerData::SetMAX_TICKETS(std::int32_t value) {
    _MAX_TICKETS = value;
    engine::PreferenceStore::Instance().SetInt(MAX_TICKETS_KEY, value);
    // Raised after the store is written, so a subscriber that calls MAX_TICKETS() reads the new
    // maximum.
    if (OnMaxTicketsValueChanged.HasSubscribers()) OnMaxTicketsValueChanged.Raise(value);
}

std::int32_t ZK_PlayerData::MultiplayerTickets() {
    IPlayerDataLoader& loader = DataLoader();
    if (!loader.HasKey(MULTIPLAYER_TICKETS)) return START_MULTIPLAYER_TICKETS;
    // 64 bits wide, so that adding the recovered tickets cannot overflow.
    std::int64_t a = loader.GetInt(MULTIPLAYER_TICKETS);
    const std::int32_t max = MAX_TICKETS();
    if (a < max) {
        const engine::DateTime last = LastTimeMultiplayerTicket();
        const engine::DateTime now = engine::DateTime::Now();
        const double s = engine::SecondsBetween(last, now);
        // Truncated toward zero, so a clock set back yields no ticket.
        const double tickets = std::trunc(s / static_cast<double>(RECOVERY_TIME));
        // Converting a double outside the int32 range is undefined, so a huge gap is clamped
        // before the cast.
        const auto n = static_cast<std::int32_t>(
            std::clamp(tickets, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                       static_cast<double>(std::numeric_limits<std::int32_t>::max())));
        // With 4 tickets of 10 and 1500 s gone, 1500 / 600 truncates to 2, the count becomes 6,
        // and the clock is set to now minus 300 s, so the next ticket is due in 300 s.
        if (n >= 1) {
            a += n;
            if (a < max) {
                // Keeps the time already run toward the next ticket.
                const auto carried = static_cast<std::int64_t>(std::fmod(s, RECOVERY_TIME));
                SetLastTimeMultiplayerTicket(now.AddSeconds(-carried));
            } else {
                SetLastTimeMultiplayerTicket(now);
            }
        }
        // Runs even when no ticket was due, so a read below the maximum also raises
        // OnTicketsValueChanged.
        SetMultiplayerTickets(static_cast<std::int32_t>(
            std::min<std::int64_t>(a, std::numeric_limits<std::int32_t>::max())));
    }
    // Read again because the setter may have clamped the count. A count already at or above the
    // maximum comes back as stored.
    return loader.GetInt(MULTIPLAYER_TICKETS);
}

void ZK_PlayerData::SetMultiplayerTickets(std::int32_t value) {
    const std::int32_t max = MAX_TICKETS();
    // Never below zero, even if a damaged store holds a negative maximum.
    const std::int32_t a = std::max(0, std::min(value, max));
    DataLoader().SetInt(MULTIPLAYER_TICKETS, a);
    // Reading the time stores "now" when none is stored yet, which is what
    // starts the clock at a new player's first spend.
    if (a < max && LastTimeMultiplayerTicket() == engine::DateTime::MinValue()) {
        SetLastTimeMultiplayerTicket(engine::DateTime::Now());
    }
    if (OnTicketsValueChanged.HasSubscribers()) OnTicketsValueChanged.Raise(a);
}

// An absent or unreadable time is replaced by the current one, so this read can write to the
// store, and the caller then sees almost no time elapsed.
engine::DateTime ZK_PlayerData::LastTimeMultiplayerTicket() {
    IPlayerDataLoader& loader = DataLoader();
    if (loader.HasKey(MULTIPLAYER_TICKETS_TIME)) {
        const std::string text = loader.GetString(MULTIPLAYER_TICKETS_TIME);
        if (std::optional<engine::DateTime> time = engine::ParseDateTime(text)) return *time;
        engine::Log::Warning("DATA: stored ticket time \"" + text +
                             "\" does not parse; the recovery clock restarts now");
    }
    const engine::DateTime now = engine::DateTime::Now();
    SetLastTimeMultiplayerTicket(now);
    return now;
}

void ZK_PlayerData::SetLastTimeMultiplayerTicket(const engine::DateTime& time) {
    DataLoader().SetString(MULTIPLAYER_TICKETS_TIME, engine::FormatDateTime(time));
}

std::int32_t ZK_PlayerData::MultiplayerWins() {
    if (!DataLoader().HasKey(MULTIPLAYER_WINS)) return 0;
    return DataLoader().GetInt(MULTIPLAYER_WINS);
}

void ZK_PlayerData::SetMultiplayerWins(std::int32_t value) {
    DataLoader().SetInt(MULTIPLAYER_WINS, value);
}

std::int32_t ZK_PlayerData::AdsCD() {
    if (!DataLoader().HasKey(ADS_CD)) return ADS;
    return DataLoader().GetInt(ADS_CD);
}

void ZK_PlayerData::SetAdsCD(std::int32_t value) {
    // A negative value restores the default: -1 stores 3, while 0 is kept.
    DataLoader().SetInt(ADS_CD, value < 0 ? ADS : value);
}

bool ZK_PlayerData::HasGhostData(std::string_view track) {
    return DataLoader().HasKey(Joined(GHOST_DATA_BUNDLE, track));
}

std::string ZK_PlayerData::GetGhostData(std::string_view track) {
    if (!HasGhostData(track)) return {};
    return DataLoader().GetString(Joined(GHOST_DATA_BUNDLE, track));
}

void ZK_PlayerData::SaveGhostData(std::string_view track, std::string_view data) {
    DataLoader().SetString(Joined(GHOST_DATA_BUNDLE, track), data);
}

bool ZK_PlayerData::HasKey(std::string_view key) { return DataLoader().HasKey(key); }

// The key is stored as its own value, since HasKey asks just whether it is there.
void ZK_PlayerData::SetKey(std::string_view key) { DataLoader().SetString(key, key); }
