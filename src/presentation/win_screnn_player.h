#pragma once
// One row of a head-to-head result list: a player's name, time, the gap to
// the winner, avatar and a winner or loser badge.

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
class Texture2D;
}  // namespace engine

class WinScrennPlayer : public engine::Component {
  public:
    static constexpr const char* kMatching = "Matching...";
    static constexpr const char* kNoTime = "-:-:-";

    engine::Image* PlayerAvatar = nullptr;
    engine::Text* PlayerName = nullptr;
    engine::Text* PlayerTime = nullptr;
    engine::Text* DeltaTime = nullptr;
    engine::Image* WinnerImage = nullptr;
    engine::Image* LoserImage = nullptr;

    // Minutes, seconds and hundredths written with three digits: 12.345 s
    // reads "00:12:034".
    static std::string FormatTime(float seconds);

    void SetInfo(float time, bool displayDelta, float delta);
    void SetEmpty();
    void PhotoLoaded(std::shared_ptr<engine::Texture2D> texture);

    const char* TypeName() const override { return "WinScrennPlayer"; }
};
