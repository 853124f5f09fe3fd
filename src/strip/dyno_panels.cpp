/*
 * Keeps the two dyno views in step with the game. WorkshopDyno takes a snapshot of the workshop in
 * each late update and reads the cars again only when it differs from the one last drawn;
 * RaceDynoPage does likewise with the race key while its page is open. Each has a DynoBench of its
 * own for the curves and passes them to DynoChart with captions giving peak power.
 */
#include "strip/dyno_panels.h"

#include <cmath>

#include "data/car_template.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "menu/workshop_manager.h"
#include "strip/dyno_chart.h"
#include "strip/look.h"
#include "strip/screens.h"
#include "uikit/figures.h"
#include "uikit/x_localization.h"

namespace strip {
namespace {

constexpr engine::Color kNow = look::kText;
constexpr engine::Color kUpgrade = look::kAccent;
constexpr engine::Color kPlayer = look::kAccent;
constexpr engine::Color kRival = look::Hex(0xB4BCCB);

std::string Word(const char* key) { return XLocalization::Get(key); }

std::string Power(float hp) { return figures::Decimal(static_cast<double>(hp), 1) + " hp"; }

// "now 36.0 hp"
std::string PeakCaption(const char* key, const DynoCurves& curves) {
    return Word(key) + " " + Power(curves.PeakPower());
}

}  // namespace

std::string RivalTitle() {
    const DataManager* data = DataManager::Instance;
    if (!data) return {};
    auto fill = [](const char* key, int n) {
        // Only the first {n} is replaced, and a text without one is returned as it is.
        std::string text = Word(key);
        if (const std::size_t at = text.find("{n}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(n));
        return text;
    };
    switch (data->raceType) {
        case DataManager::RaceType::Enemy:
            return fill("dyno.rival.enemy", data->currentRanking);
        case DataManager::RaceType::Boss:
            // currentChapter counts from 0, so chapter 0 is written as 1; the ranking above is
            // written unchanged.
            return fill("dyno.rival.boss", data->currentChapter + 1);
        case DataManager::RaceType::Tutorial:
            break;
    }
    return {};
}

// ---------------------------------------------------------------- workshop

WorkshopDyno::Shown WorkshopDyno::Current() const {
    // Needs `workshop` set, which both callers check first. Slots without a part keep level 0, and
    // `part` stays -1 when none is chosen.
    Shown s;
    const WorkshopManager& w = *workshop;
    s.car = w.car;
    if (w.car) {
        for (std::size_t i = 0; i < w.car->parts.size() && i < s.levels.size(); ++i)
            s.levels[i] = w.car->parts[i].upgradeLevel;
    }
    if (w.part) s.part = static_cast<std::int32_t>(w.part->partType);
    s.now = XLocalization::Get("dyno.now");
    return s;
}

// Forgetting the snapshot forces a redraw at the next LateUpdate, even if nothing has changed.
void WorkshopDyno::OnEnable() { shown_.reset(); }

void WorkshopDyno::LateUpdate() {
    if (!workshop || !chart) return;
    if (!shown_ || !(Current() == *shown_)) Refresh();
}

void WorkshopDyno::Refresh() {
    if (!workshop || !chart) return;
    // Recorded before the curves are read, so a car that gives none clears the chart once instead
    // of being tried again every frame.
    shown_ = Current();
    const ZK_CarTemplate* car = workshop->car;
    std::optional<DynoCurves> now = car ? bench_.PlayerCar(*car) : std::nullopt;
    if (!now) {
        chart->Clear();
        return;
    }
    std::vector<DynoLine> lines{{*now, kNow, PeakCaption("dyno.now", *now)}};
    // The part on offer only when the buy button would sell it a level;
    // drawn over the curves it would replace.
    std::optional<DynoCurves> upgraded;
    // The part is dereferenced only after HasOffer has said yes.
    if (WorkshopManager::HasOffer(car, workshop->part))
        upgraded = bench_.Upgraded(*car, workshop->part->partType);
    if (upgraded) {
        std::string caption = Word("dyno.upgrade") + " ";
        // Tests the whole curves, not the peaks: an upgrade that changes them only away from peak
        // power still gets figures, with a gain of +0.0.
        if (upgraded->SameAs(*now)) {
            caption += Word("dyno.nochange");
        } else {
            // The sign is written apart from the size, hence the fabs. Going from 36.0 to 38.5
            // reads "38.5 hp (+2.5)".
            const float gain = upgraded->PeakPower() - now->PeakPower();
            caption += Power(upgraded->PeakPower()) + " (" + (gain >= 0.0f ? "+" : "\u2212") +
                       figures::Decimal(std::fabs(static_cast<double>(gain)), 1) + ")";
        }
        lines.push_back({*upgraded, kUpgrade, std::move(caption)});
    }
    chart->Show(std::move(lines));
}

// ---------------------------------------------------------------- race panel

bool RaceDynoPage::Open() {
    const std::string key = OddsWorker::RaceKey();
    if (key.empty()) return false;
    ZK_CarTemplate* car = ZK_PlayerData::Instance().GetCarTemplate(ZK_GameData::MenuCarId());
    std::optional<DynoCurves> mine = car ? bench_.PlayerCar(*car) : std::nullopt;
    std::optional<DynoCurves> theirs = bench_.Opponent();
    // Nothing is drawn or recorded until both cars have given curves.
    if (!mine || !theirs) return false;
    shownFor_ = key;
    // One scale for both, so the taller curve is the stronger car.
    DynoScale scale;
    // Only the size is taken from this scale; the revs and values are fitted afresh to both cars.
    if (player && player->plot) scale = player->Scale();
    const DynoScale shared = DynoScaleFor({&*mine, &*theirs}, scale.size);
    if (player) player->Show({DynoLine{*mine, kPlayer, PeakCaption("dyno.you", *mine)}}, shared);
    if (opponent)
        opponent->Show({DynoLine{*theirs, kRival, PeakCaption("dyno.rival", *theirs)}}, shared);
    // `car` cannot be null here, since `mine` is set only when it was found.
    if (player && player->title) player->title->text = car->CarName;
    if (opponent && opponent->title) opponent->title->text = RivalTitle();
    if (page) page->SetActive(true);
    return true;
}

void RaceDynoPage::Close() {
    if (page) page->SetActive(false);
}

void RaceDynoPage::LateUpdate() {
    // A page left open while the chosen race changes under it (the career
    // moved on, the menu car changed) reads the cars again.
    if (!page || !page->activeSelf()) return;
    const std::string key = OddsWorker::RaceKey();
    if (key.empty()) {
        Close();
    } else if (key != shownFor_) {
        // A successful Open records the new key, so the next frame finds them equal and does no
        // work.
        Open();
    }
}

}  // namespace strip
