/*
 * Decides from the ticket count whether the timer is shown, then turns the rest of the recovery
 * period into text. FuelPanel::Update does the timing and drawing, and FormatTicketCountdown only
 * rounds and prints.
 */
#include "menu/fuel_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/io/local_time.h"
#include "engine/ui/text.h"

std::size_t FormatTicketCountdown(float remaining, char* out, std::size_t size) {
    // A stored time ahead of the clock by more than a period would otherwise
    // read as a negative countdown.
    if (!(remaining > 0.0f)) remaining = 0.0f;
    const float minutes = std::floor(remaining / 60.0f);
    // Halves go to the even neighbour, as the countdown has always rounded.
    const float seconds = std::nearbyint(std::fmod(remaining, 60.0f));
    // 119.7 gives 1 minute and 59.7 seconds, which rounds to 60; it is held at 59, so the text
    // reads 01:59 and not 01:60.
    const int whole = seconds >= 60.0f ? 59 : static_cast<int>(seconds);
    const int n = std::snprintf(out, size, "%s%.0f:%02d", minutes < 10.0f ? "0" : "",
                                static_cast<double>(minutes), whole);
    // snprintf returns the length it wanted, which can exceed the buffer, so the result is capped
    // at size - 1; size must not be 0.
    return n < 0 ? 0 : std::min(static_cast<std::size_t>(n), size - 1);
}

void FuelPanel::Update() {
    ZK_PlayerData& player = ZK_PlayerData::Instance();
    // Read before the timer is looked up, so the reading happens even when no timer is set.
    const std::int32_t tickets = player.MultiplayerTickets();
    engine::GameObject* timer = ticketTimer.Get();
    if (!timer) return;
    if (tickets >= ZK_PlayerData::MAX_TICKETS()) {
        if (timer->activeSelf()) timer->SetActive(false);
        return;
    }
    if (!timer->activeSelf()) timer->SetActive(true);
    const double elapsed =
        engine::SecondsBetween(player.LastTimeMultiplayerTicket(), engine::DateTime::Now());
    const auto remaining = static_cast<float>(ZK_PlayerData::RECOVERY_TIME - elapsed);
    auto* text = timer->GetComponentInChildren<engine::Text>(true);
    if (!text) return;
    char buffer[32];
    const std::size_t n = FormatTicketCountdown(remaining, buffer, sizeof buffer);
    if (text->text.compare(0, std::string::npos, buffer, n) != 0) text->text.assign(buffer, n);
}
