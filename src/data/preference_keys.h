#pragma once
// Every key the game keeps in the preference store, with the kind of value
// under it: the one table that spells a key. Each owner's constant is
// initialised from its entry here, so no two owners can take one key for
// different things without the table showing it, and a test checks that
// no key is listed twice.

#include <string_view>

namespace prefs {

enum class Kind { Int, String };

struct Key {
    std::string_view name;
    Kind kind = Kind::Int;
    // A prefix: the owner appends a name of its own to it (one key per car,
    // per texture format).
    bool prefix = false;
};

// The career and the wallet.
inline constexpr Key kPlayerMoney{"PlayerMoney"};
inline constexpr Key kCurrentChapter{"CurrentChapter"};
inline constexpr Key kLastUsedCar{"LastUsedCar", Kind::String};
inline constexpr Key kMenuCar{"MENU_CAR", Kind::String};
inline constexpr Key kPlayerCar{"PLAYER_CAR", Kind::String};
// Tickets and the multiplayer counters.
inline constexpr Key kGhostDataBundle{"GHOST_DATA_BUNDLE", Kind::String, true};
inline constexpr Key kMultiplayerTickets{"MULTIPLAYER_TICKETS"};
inline constexpr Key kMultiplayerTicketsTime{"MULTIPLAYER_TICKETS_TIME", Kind::String};
inline constexpr Key kMultiplayerWins{"MULTIPLAYER_WINS"};
inline constexpr Key kAdsCooldown{"ADS_CD"};
inline constexpr Key kMaxTickets{"MAX_TICKETS"};
// Sound and language.
inline constexpr Key kSoundMuted{"SoundMuted"};
inline constexpr Key kSoundState{"SOUND_STATE"};
inline constexpr Key kLanguage{"Language", Kind::String};
// How the race shows itself: the speed unit (read by the figures, which sit
// below this table and so spell it themselves), the sense of speed, the
// predictive shift cue.
inline constexpr Key kSpeedUnit{"SpeedUnit", Kind::String};
inline constexpr Key kRaceEffects{"RaceEffects"};
inline constexpr Key kShiftCue{"ShiftCue"};
// The tutorial's progress and the menu's one-time screens.
inline constexpr Key kFirstTutorialRun{"FirstTutorialRun"};
inline constexpr Key kTutorialEnabled{"TutorialEnabled"};
inline constexpr Key kMenuTutorialEnabled{"MenuTutorialEnabled"};
inline constexpr Key kMenuTutorialFinished{"MenuTutorialFinished"};
inline constexpr Key kTutorialLentCarBefore{"TutorialLentCarBefore", Kind::String};
inline constexpr Key kFinishScreenShowed{"FinishScreenShowed"};
// Adverts, analytics and the controls.
inline constexpr Key kAdsMissionsPlayed{"ads_missions_played"};
inline constexpr Key kAdsCardTurn{"ads_card_turn"};
inline constexpr Key kSupportedTexture{"deviceanalytics_supported_texture_", Kind::Int, true};
inline constexpr Key kControlBindings{"ControlBindings", Kind::String};

inline constexpr Key kAll[] = {
    kPlayerMoney,
    kCurrentChapter,
    kLastUsedCar,
    kMenuCar,
    kPlayerCar,
    kGhostDataBundle,
    kMultiplayerTickets,
    kMultiplayerTicketsTime,
    kMultiplayerWins,
    kAdsCooldown,
    kMaxTickets,
    kSoundMuted,
    kSoundState,
    kLanguage,
    kSpeedUnit,
    kRaceEffects,
    kShiftCue,
    kFirstTutorialRun,
    kTutorialEnabled,
    kMenuTutorialEnabled,
    kMenuTutorialFinished,
    kTutorialLentCarBefore,
    kFinishScreenShowed,
    kAdsMissionsPlayed,
    kAdsCardTurn,
    kSupportedTexture,
    kControlBindings,
};

}  // namespace prefs
