#pragma once
// The menu car, the player car, the sound flag and the shift cue switch, kept straight in the
// preference store, and the events raised when a car id is set.

#include <string>
#include <string_view>

#include "data/preference_keys.h"
#include "engine/core/event.h"

class ZK_CarTemplate;

class ZK_GameData {
  public:
    static constexpr std::string_view SOUND_STATE = prefs::kSoundState.name;
    static constexpr std::string_view MENU_CAR = prefs::kMenuCar.name;
    static constexpr std::string_view PLAYER_CAR = prefs::kPlayerCar.name;
    static constexpr std::string_view SHIFT_CUE = prefs::kShiftCue.name;

    // Each starts with one do-nothing handler, so raising never finds it empty.
    static engine::Event<ZK_CarTemplate*> MenuCarIdChanged;
    static engine::Event<ZK_CarTemplate*> PlayerCarIdChanged;

    static std::string MenuCarId();
    // Stores the id (even an unknown one), brings the car's current values up
    // to date and raises MenuCarIdChanged with its record ("Eclipse" for an
    // unknown id).
    static void SetMenuCarId(std::string_view value);
    static std::string PlayerCarId();
    static void SetPlayerCarId(std::string_view value);

    static bool IsGameSoundActive();
    static void SetIsGameSoundActive(bool value);
    // The race's predictive shift cue, on unless the player turned it off.
    static bool IsShiftCueOn();
    static void SetIsShiftCueOn(bool value);
};
