#pragma once
// The pictures the game makes for itself at start-up, each registered as a
// sprite under its resource path: boss portraits, the enemies' portrait,
// part icons, tier badges, the sound switch icons, the default avatar and
// the shift cue marks. Every picture is drawn on first load and shared.

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace content {

// "Bosses/" + a boss's SpriteName ("Boss1" .. "Boss9").
inline constexpr const char* kBossPortraitFolder = "Bosses/";
inline constexpr const char* kEnemiesPortraitPath = "Bosses/Enemies";
// "Icons/Parts/" + a part type's name ("Wheels", "Nitro", "Exhaust",
// "Engine", "Gearbox", "Turbo", "Body").
inline constexpr const char* kPartIconFolder = "Icons/Parts/";
// "Icons/Tier" + 1, 2 or 3: badges showing I, II and III.
inline constexpr const char* kTierBadgeFolder = "Icons/Tier";
inline constexpr const char* kSoundOnIconPath = "Icons/SoundOn";
inline constexpr const char* kSoundOffIconPath = "Icons/SoundOff";
// The avatar as a texture (what the user panel makes its sprite from) and
// as a ready sprite.
inline constexpr const char* kDefaultAvatarTexturePath = "Textures/DefaultAvatar";
inline constexpr const char* kDefaultAvatarPath = "Icons/DefaultAvatar";
// The shapes that go with the cue words: a tick in a circle, a left and a
// right arrowhead.
inline constexpr const char* kCuePerfectIconPath = "Icons/CuePerfect";
inline constexpr const char* kCueEarlyIconPath = "Icons/CueEarly";
inline constexpr const char* kCueLateIconPath = "Icons/CueLate";

inline constexpr int kPortraitSize = 128;
inline constexpr int kIconSize = 128;

// The chapter a boss portrait's panel belongs to: Boss1..3 the first,
// Boss4..6 the second, Boss7..9 the third; -1 for another name.
int BossChapter(std::string_view spriteName);

std::shared_ptr<engine::Texture2D> DrawBossPortrait(std::string_view spriteName);
std::shared_ptr<engine::Texture2D> DrawEnemiesPortrait();
std::shared_ptr<engine::Texture2D> DrawPartIcon(std::string_view partType);
std::shared_ptr<engine::Texture2D> DrawTierBadge(int tier);
std::shared_ptr<engine::Texture2D> DrawSoundIcon(bool on);
std::shared_ptr<engine::Texture2D> DrawDefaultAvatar();
std::shared_ptr<engine::Texture2D> DrawCueIcon(int grade);  // 0 perfect, 1 early, 2 late

void RegisterPictures();

}  // namespace content
