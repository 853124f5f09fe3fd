/*
 * Turns race times into text and fills a result row, either with a time and its gap or with
 * placeholders. The gap's sign decides the printed sign, the colour and which badge shows. Each
 * widget is tested for null first, so a row may lack some of them.
 */
#include "presentation/win_screnn_player.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"

namespace {

const engine::Color kBehind{1.0f, 0.231f, 0.231f, 1.0f};  // #FF3B3B
const engine::Color kAhead{0.231f, 0.82f, 0.435f, 1.0f};  // #3BD16F

void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

std::string WinScrennPlayer::FormatTime(float seconds) {
    // 75.5 s gives whole = 75 and hundredths = 50, printed as 01:15:050. Fractions are cut off,
    // not rounded, and minutes run past 59 instead of turning into hours.
    const std::int32_t whole = static_cast<std::int32_t>(seconds);
    // In 32-bit floats, as the row always computed it.
    const std::int32_t hundredths = static_cast<std::int32_t>(std::fmod(seconds * 100.0f, 100.0f));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2d:%.2d:%.3d", whole / 60, whole % 60, hundredths);
    return buffer;
}

void WinScrennPlayer::SetInfo(float time, bool displayDelta, float delta) {
    if (PlayerName) PlayerName->text = kMatching;
    if (PlayerTime) PlayerTime->text = FormatTime(time);
    if (DeltaTime) {
        DeltaTime->text = std::string(delta >= 0.0f ? "+" : "-") + FormatTime(std::fabs(delta));
        DeltaTime->color = delta >= 0.0f ? kBehind : kAhead;
        Show(DeltaTime, displayDelta);
    }
    // A gap of zero counts as a win.
    Show(WinnerImage, delta <= 0.0f);
    Show(LoserImage, delta > 0.0f);
}

void WinScrennPlayer::SetEmpty() {
    if (PlayerName) PlayerName->text = kMatching;
    if (PlayerTime) PlayerTime->text = kNoTime;
    Show(DeltaTime, false);
    Show(WinnerImage, false);
    Show(LoserImage, false);
}

void WinScrennPlayer::PhotoLoaded(std::shared_ptr<engine::Texture2D> texture) {
    // A null texture leaves the current sprite in place.
    if (!texture || !PlayerAvatar) return;
    const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height()));
    PlayerAvatar->sprite = engine::Sprite::Create(texture, whole, {0.5f, 0.5f});
}
