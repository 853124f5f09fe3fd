/*
 * Fills the pages and cards of the strip's interface from the game's state: the time slip with its
 * chart, the odds line, the bests, the exports, the challenge list and the key bindings. Most of
 * these views keep a little state and redraw from it, so a handler changes the state first and
 * then calls Show or Refresh. Costly work is spread over frames: SlipPanel paints its chart in
 * stages, and OddsWorker simulates in time slices while OddsLine asks it for the result. Widgets
 * are checked for null before use, so a layout may leave many of them out.
 */
#include "strip/screens.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "content/ui_builder.h"
#include "data/car_template.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/game_scenes.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/win_screen.h"
#include "race/flow/game_play_controller.h"
#include "strip/challenges.h"
#include "strip/ghost_race.h"
#include "strip/look.h"
#include "strip/race_recorder.h"
#include "strip/records.h"
#include "strip/run_chart.h"
#include "uikit/figures.h"
#include "uikit/x_localization.h"

namespace strip {
namespace {

using engine::Vector2;

std::string Word(const char* key) { return XLocalization::Get(key); }

// Falls back to the id itself when the player data has no template for it.
std::string CarNameOf(const std::string& id) {
    ZK_CarTemplate* car = ZK_PlayerData::Instance().GetCarTemplate(id);
    return car ? car->CarName : id;
}

void SetText(engine::Text* t, const std::string& text) {
    if (t) t->text = text;
}

}  // namespace

// A scene outside the four known tracks is shown by its scene name.
std::string TrackName(const std::string& scene) {
    if (scene == SceneName(ZK_Scene::ZK_City_Night)) return Word("strip.track.city");
    if (scene == SceneName(ZK_Scene::ZK_MCP_Night)) return Word("strip.track.industrial");
    if (scene == SceneName(ZK_Scene::ZK_MCP_Night_2)) return Word("strip.track.harbour");
    if (scene == SceneName(ZK_Scene::ZK_DesertTrack)) return Word("strip.track.desert");
    return scene;
}

// ---------------------------------------------------------------- slip

void SlipPanel::Start() {
    recorder_ = RaceRecorder::InScene();
    if (RaceRecorder* r = recorder_.Get()) r->OnBooked.Subscribe(this, &SlipPanel::HandleBooked);
}

// The recorder may already be gone when the panel is destroyed, so it is looked up again before
// unsubscribing.
void SlipPanel::OnDestroy() {
    if (RaceRecorder* r = recorder_.Get()) r->OnBooked.Unsubscribe(this, &SlipPanel::HandleBooked);
}

// Opening can come before the booking or before the staged chart is done. The slip is then filled
// from the recorder's current state, and DrawChart finishes the chart in one go.
void SlipPanel::Open() {
    // Filled when the run was booked; what is not ready yet is done now.
    if (!booked_) FillSlip();
    if (!chartDrawn_) DrawChart();
    if (overlay) overlay->SetActive(true);
}

void SlipPanel::Close() {
    if (overlay) overlay->SetActive(false);
}

// Runs once, at the first booking that has a booked run; booked_ turns later calls away and tells
// Open that the slip is already filled.
void SlipPanel::HandleBooked() {
    RaceRecorder* recorder = recorder_.Get();
    if (!recorder || booked_ || !recorder->BookedRun()) return;
    booked_ = true;
    // The result row reads the slip's times, so the two never disagree.
    WinScreen* result = engine::FindObjectOfType<WinScreen>(true);
    if (result && recorder->Slip()) {
        result->ShowTimes(recorder->Slip()->player.quarterMile,
                          recorder->Slip()->opponent.quarterMile);
    }
    if (newBest) {
        newBest->text =
            Word("strip.best.new") + "  " + FormatSeconds(recorder->BookedRun()->slip.quarterMile);
        // The text is set either way, but the label shows just when this run is a new best.
        newBest->gameObject()->SetActive(recorder->NewBest());
    }
    if (openButton) openButton->SetActive(true);
    FillSlip();
    // The chart from the next frame on, a third at a time.
    chartFrom_ = engine::Time::FrameCount() + 1;
}

// Carries the chart through its stages, one a frame. Booked in frame 100, the background is
// painted in 101, the runs in 102, and DrawChart finishes the texture and sets the labels in 103.
// DrawChart then drops the painter, which ends the sequence.
void SlipPanel::LateUpdate() {
    if (chartFrom_ > 0 && engine::Time::FrameCount() >= chartFrom_) {
        chartFrom_ = 0;
        // A third of the chart now, the rest over the next two frames.
        if (RaceRecorder* recorder = recorder_.Get()) {
            painter_ = std::make_unique<ChartPainter>(
                recorder->PlayerRun(), recorder->OpponentRun(),
                ScaleFor(recorder->PlayerRun(), recorder->OpponentRun()));
            painter_->PaintBackground();
        }
    } else if (painter_ && !runsPainted_) {
        painter_->PaintRuns();
        runsPainted_ = true;
    } else if (painter_) {
        DrawChart();
    }
}

// Does the slip and the chart at once, without the staging.
void SlipPanel::Fill() {
    FillSlip();
    DrawChart();
}

void SlipPanel::FillSlip() {
    RaceRecorder* recorder = recorder_.Get();
    if (!recorder) return;
    const TimeSlip slip = recorder->CurrentSlip();
    const LaneSlip* lanes[2] = {&slip.player, &slip.opponent};
    for (int lane = 0; lane < 2; ++lane) {
        const LaneSlip& l = *lanes[lane];
        const std::array<std::string, 10> cells = {FormatSeconds(l.reaction),
                                                   FormatSeconds(l.sixtyFeet),
                                                   FormatSeconds(l.threeThirtyFeet),
                                                   FormatSeconds(l.eighthMile),
                                                   FormatSpeed(l.eighthTrap),
                                                   FormatSeconds(l.thousandFeet),
                                                   FormatSeconds(l.quarterMile),
                                                   FormatSpeed(l.quarterTrap),
                                                   "",
                                                   ""};
        // Stops at eight rows, so the two empty cells at the end are not written; a panel with
        // fewer rows leaves out the later figures.
        for (std::size_t row = 0; row < rows.size() && row < 8; ++row) {
            SetText(rows[row][static_cast<std::size_t>(lane)], cells[row]);
        }
    }
    if (margin) {
        // A margin in seconds comes first, then one in metres. The sign picks the words and the
        // figure is shown without it: -0.25 reads as lost by 0.25.
        if (slip.margin) {
            margin->text = Word(*slip.margin >= 0.0f ? "strip.slip.wonby" : "strip.slip.lostby") +
                           " " + figures::SecondsWithUnit(std::fabs(*slip.margin));
        } else if (slip.marginMetres) {
            margin->text =
                Word(*slip.marginMetres >= 0.0f ? "strip.slip.wonby" : "strip.slip.lostby") + " " +
                figures::Decimal(std::fabs(static_cast<double>(*slip.marginMetres)), 1) + " m";
        } else {
            // With no margin of either kind, a player who has a quarter-mile time ran unopposed,
            // and one without did not finish.
            margin->text =
                Word(slip.player.quarterMile ? "strip.slip.unopposed" : "strip.slip.nofinish");
        }
    }
    if (carName) {
        carName->text = CarNameOf(ZK_GameData::MenuCarId()) + "  ·  " +
                        TrackName(engine::SceneManager::ActiveSceneName());
    }
    // A challenge's slip says whether it was beaten, and whether its time
    // was one this game could check.
    const GhostRacer* ghost = GhostRacer::InScene();
    if (challenge && ghost && ghost->challenge && recorder->Slip()) {
        // A challenge is beaten by a margin above zero, so an exact tie does not count. Without a
        // time margin the player must have finished and the opponent not.
        const bool beaten = slip.margin ? *slip.margin > 0.0f
                                        : slip.player.quarterMile && !slip.opponent.quarterMile;
        challenge->text = Word(beaten ? "strip.challenge.beaten" : "strip.challenge.notBeaten") +
                          "\n" +
                          Word(ghost->otherVersion ? "strip.challenge.slipOther"
                                                   : "strip.challenge.slipVerified");
        challenge->gameObject()->SetActive(true);
        // The challenge's words replace the footer, so the two are not shown together.
        if (footer) footer->gameObject()->SetActive(false);
    }
}

// Finishes the chart from whatever stage it has reached: a painter that exists is completed and
// used up, and without one the whole chart is drawn here. The labels are then rebuilt from
// nothing.
void SlipPanel::DrawChart() {
    RaceRecorder* recorder = recorder_.Get();
    if (!recorder || !chart) return;
    chartDrawn_ = true;
    // Cancels a staged start still to come, or LateUpdate would begin painting a chart that is
    // already drawn.
    chartFrom_ = 0;
    const RunRecord& player = recorder->PlayerRun();
    const RunRecord& opponent = recorder->OpponentRun();
    const ChartScale scale = ScaleFor(player, opponent);
    if (painter_) {
        if (!runsPainted_) painter_->PaintRuns();
        chart->texture = painter_->Finish();
        painter_.reset();
    } else {
        chart->texture = DrawRunChart(player, opponent, scale);
    }
    if (!chartLabels) return;
    // Axis figures and the marks' words, placed on the chart's own scale.
    std::vector<engine::Transform*> old = chartLabels->Children();
    for (engine::Transform* child : old) {
        // Detached before it is destroyed, so the old labels have left chartLabels before the new
        // ones are added.
        child->SetParent(nullptr);
        engine::Destroy(child->gameObject());
    }
    // Turns chart pixels counted from a corner into offsets from the centre, where the labels are
    // anchored. On a chart 800 wide, x 0 becomes -400 and x 800 becomes 400.
    auto at = [&](float px, float py) {
        return Vector2{px - static_cast<float>(scale.width) * 0.5f,
                       py - static_cast<float>(scale.height) * 0.5f};
    };
    // Wider steps on a long run keep the figures apart: 14 s is labelled 0, 2, 4 up to 14, and 20
    // s is labelled 0, 4, 8 up to 20.
    const int step = scale.seconds > 16.0f ? 4 : 2;
    for (int t = 0; t <= static_cast<int>(scale.seconds); t += step) {
        look::Label(chartLabels, "Seconds", std::to_string(t) + " s", 14, look::kTextDim,
                    {0.5f, 0.5f}, {60, 18}, at(scale.X(static_cast<float>(t)), -12.0f));
    }
    // Starts at 2000, so the bottom of the revs axis has no figure.
    for (int r = 2000; r <= static_cast<int>(scale.maxRPM); r += 2000) {
        look::Label(chartLabels, "Revs", std::to_string(r), 14, look::kAccent, {0.5f, 0.5f},
                    {60, 18}, at(-30.0f, scale.YForRPM(static_cast<float>(r))));
    }
    // Speeds in the unit every other screen shows them in.
    const figures::SpeedUnit unit = figures::CurrentSpeedUnit();
    const float perMetrePerSecond = figures::SpeedIn(1.0f, unit);
    const int tick = unit == figures::SpeedUnit::Mph ? 25 : 50;
    const float speedTop = scale.maxSpeed * perMetrePerSecond;
    // Ticks are round numbers in the shown unit, and YForSpeed gets them back in metres per
    // second: at 3.6 units per metre per second, the tick 50 sits at about 13.9. The added half
    // lets a top of 199.7 keep its 200 label.
    for (int k = tick; k <= static_cast<int>(speedTop + 0.5f); k += tick) {
        look::Label(chartLabels, "Speed", std::to_string(k), 14, look::kText, {0.5f, 0.5f},
                    {60, 18},
                    at(static_cast<float>(scale.width) + 28.0f,
                       scale.YForSpeed(static_cast<float>(k) / perMetrePerSecond)));
    }
    look::Label(chartLabels, "Launch", Word("strip.chart.launch"), 14, look::kText, {0.5f, 0.5f},
                {90, 18}, at(scale.X(0.0f) + 40.0f, static_cast<float>(scale.height) + 12.0f));
    // A negative time means the nitro was not fired, so there is nothing to mark. The label marks
    // the player's nitro, not the opponent's.
    if (player.nitroAt >= 0.0f) {
        look::Label(chartLabels, "Nitro", Word("strip.chart.nitro"), 14, look::kNitro, {0.5f, 0.5f},
                    {90, 18},
                    at(scale.X(player.nitroAt), static_cast<float>(scale.height) + 12.0f));
    }
}

// ---------------------------------------------------------------- odds

std::string OddsWorker::RaceKey() {
    // The key joins what the odds are kept for: car, part levels, race type, chapter and opponent.
    // A car X with levels 0 and 2 against boss 3 of chapter 1 gives "X,0,2|type|1|b3|" and then
    // the boss's car and wins. A changed upgrade therefore changes the key and makes older odds
    // stale. An empty key means there are no odds to show.
    DataManager* data = DataManager::Instance;
    if (!data) return {};
    std::string key = ZK_GameData::MenuCarId();
    if (ZK_CarTemplate* car = ZK_PlayerData::Instance().GetCarTemplate(key)) {
        key = car->Id();
        for (const CarPart& part : car->parts) key += "," + std::to_string(part.upgradeLevel);
    } else {
        return {};
    }
    key += "|" + std::to_string(static_cast<int>(data->raceType)) + "|" +
           std::to_string(data->currentChapter);
    if (data->raceType == DataManager::RaceType::Boss) {
        key += "|b" + std::to_string(data->currentBoss);
        if (auto* boss =
                data->ProgressData->FindBossByRanking(data->currentChapter, data->currentBoss))
            key += "|" + boss->CarName + "|" + std::to_string(boss->Wins);
    } else if (data->raceType == DataManager::RaceType::Enemy) {
        key += "|e" + std::to_string(data->currentRanking);
        if (auto* enemy =
                data->ProgressData->FindEnemyByRanking(data->currentChapter, data->currentRanking))
            key += "|" + enemy->CarName + "|" + std::to_string(enemy->HorsePower);
    } else {
        // Race types other than boss and enemy get no odds.
        return {};
    }
    return key;
}

// Gives outcomes just when they belong to the asked race and the simulation is done; null
// otherwise. The pointer leads to what sim_ hands out, so use it at once and don't keep it across
// frames, as a new key restarts sim_.
const std::vector<OddsOutcome>* OddsWorker::OutcomesFor(const std::string& key) const {
    if (key.empty() || key != key_ || !sim_.Done()) return nullptr;
    return &sim_.Outcomes();
}

void OddsWorker::Update() {
    const std::string key = RaceKey();
    if (key.empty()) return;
    // A new key drops the race in progress and begins again. An empty key returned earlier without
    // touching key_, so coming back to the same race carries on where the work stopped.
    if (key != key_) {
        key_ = key;
        std::string car = ZK_GameData::MenuCarId();
        bool nitro = false;
        if (ZK_CarTemplate* t = ZK_PlayerData::Instance().GetCarTemplate(car)) {
            car = t->Id();
            const CarPart* part = t->FindPart(CarPart::PartType::Nitro);
            // A nitro part with a negative level counts as not fitted.
            nitro = part && part->upgradeLevel >= 0;
        }
        sim_.Begin(car, OddsSimulation::ShownStrategies(nitro));
    }
    // Works for a limited time per frame, so the simulation does not hold up the menu; OutcomesFor
    // answers once the last slice is done.
    if (!sim_.Done()) sim_.Work(std::chrono::microseconds(kSliceMicroseconds));
}

// Forgetting what was shown makes the next Update write the label again.
void OddsLine::OnEnable() {
    shownFor_.clear();
    ready_ = false;
}

void OddsLine::Update() {
    if (!label) return;
    const std::string key = OddsWorker::RaceKey();
    if (key.empty()) {
        label->text.clear();
        return;
    }
    OddsWorker* w = worker.Get();
    const std::vector<OddsOutcome>* outcomes = w ? w->OutcomesFor(key) : nullptr;
    if (!outcomes) {
        // The waiting words are written when waiting begins, that is on first showing or after
        // odds were on the label, and not again on each frame of the wait.
        if (ready_ || shownFor_.empty()) label->text = Word("strip.odds.working");
        ready_ = false;
        // A mark that matches no race key; being non-empty, it tells the next frame that the
        // waiting words are already up.
        shownFor_ = "-";
        return;
    }
    if (ready_ && shownFor_ == key) return;
    label->text = OddsText(*outcomes);
    shownFor_ = key;
    ready_ = true;
}

// ---------------------------------------------------------------- bests

void BestsCard::OnEnable() {
    // Cleared so that Refresh cannot return early and the text is rebuilt whenever the card is
    // enabled.
    shownFor_.clear();
    Refresh();
}

void BestsCard::Update() {
    sinceLook_ += engine::Time::UnscaledDeltaTime();
    // Looks about four times a second, on unscaled time, so the card also keeps up while game time
    // is slowed or stopped.
    if (sinceLook_ < 0.25f) return;
    sinceLook_ = 0.0f;
    Refresh();
}

void BestsCard::Refresh() {
    std::string car = ZK_GameData::MenuCarId();
    if (ZK_CarTemplate* t = ZK_PlayerData::Instance().GetCarTemplate(car)) car = t->Id();
    // Car and history length together tell whether the text is out of date: car X with 12 runs
    // gives "X#12", and a thirteenth run gives "X#13" and a rebuild.
    const std::string shown = car + "#" + std::to_string(RecordsBook::Instance().History().size());
    if (shown == shownFor_) return;
    shownFor_ = shown;
    if (!body) return;
    const std::vector<const RunEntry*> bests = RecordsBook::Instance().BestsOf(car);
    if (bests.empty()) {
        body->text = Word("strip.best.none");
        return;
    }
    std::string text;
    for (const RunEntry* e : bests) {
        if (!text.empty()) text += "\n";
        text += TrackName(e->track) + "   " + FormatSeconds(e->slip.quarterMile) + " s   " +
                FormatSpeed(e->slip.quarterTrap);
    }
    body->text = text;
}

// ---------------------------------------------------------------- exports

void ExportPage::OnEnable() {
    if (message) message->text.clear();
    Refresh();
}

// Pairs the rows with the car's best runs in order. Rows beyond the last run are hidden and their
// track is emptied, which is what makes Export refuse them; runs beyond the last row are not
// listed.
void ExportPage::Refresh() {
    std::string car = ZK_GameData::MenuCarId();
    if (ZK_CarTemplate* t = ZK_PlayerData::Instance().GetCarTemplate(car)) car = t->Id();
    const std::vector<const RunEntry*> bests = RecordsBook::Instance().BestsOf(car);
    if (folder) folder->text = ExportsFolder();
    if (empty) empty->gameObject()->SetActive(bests.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        const RunEntry* e = i < bests.size() ? bests[i] : nullptr;
        row.track = e ? e->track : std::string();
        if (row.line) row.line->SetActive(e != nullptr);
        if (row.label && e)
            row.label->text = TrackName(e->track) + "   " + FormatSeconds(e->slip.quarterMile) +
                              " s   " + FormatSpeed(e->slip.quarterTrap);
    }
}

void ExportPage::Export(std::size_t row) {
    // Exports the track stored when the row was filled, so the file matches what the player sees.
    // The export goes ahead even without a message label to report it.
    if (row >= rows.size() || rows[row].track.empty()) return;
    const ExportResult result = ExportBestRun(rows[row].track);
    if (!message) return;
    message->text = result.message;
    message->color = result.ok ? look::kGo : look::kStop;
}

// ---------------------------------------------------------------- challenges

void ChallengePage::OnEnable() { List(); }

// Reads the file list anew and forgets the choice, its verdict and the page, since old indices may
// point at other files in the new list.
void ChallengePage::List() {
    files_ = ChallengeFiles();
    verdict_.reset();
    chosen_.reset();
    first_ = 0;
    if (folder) folder->text = ChallengesFolder();
    Show();
}

// `row` counts from the top of the page shown and chosen_ from the start of the list: row 2 on a
// page that starts at 8 is file 10. The file is read here, so the verdict stands ready for Show
// and Race.
void ChallengePage::Choose(std::size_t row) {
    if (first_ + row >= files_.size()) return;
    chosen_ = first_ + row;
    verdict_ = ReadChallenge(files_[*chosen_]);
    Show();
}

// Turns to the next page and wraps to the start: 20 files on 8 rows begin at 0, 8, 16 and then 0
// again.
void ChallengePage::More() {
    if (rows.empty()) return;
    first_ += rows.size();
    if (first_ >= files_.size()) first_ = 0;
    Show();
}

// Needs an accepted verdict from Choose. StartChallengeRace reports through text, and an empty one
// is taken as success.
bool ChallengePage::Race() {
    if (!verdict_ || !verdict_->Accepted()) return false;
    return StartChallengeRace(*verdict_).empty();
}

void ChallengePage::Show() {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t file = first_ + i;
        const bool listed = file < files_.size();
        if (rows[i].face) {
            rows[i].face->gameObject()->SetActive(listed);
            // chosen_ is an index into the full list, so the highlight stays with its file when
            // the page turns, and no row is lit while nothing is chosen.
            rows[i].face->color = chosen_ == file ? look::Hex(0x33405A) : look::kRaised;
        }
        if (rows[i].label && listed) rows[i].label->text = files_[file];
    }
    if (empty) empty->gameObject()->SetActive(files_.empty());
    if (moreButton) moreButton->SetActive(files_.size() > rows.size());
    const bool accepted = verdict_ && verdict_->Accepted();
    if (verdict) {
        verdict->text = verdict_ ? VerdictWords(*verdict_) : Word("strip.challenge.pick");
        // Dim before a choice, one colour for a verified run, another for a run accepted without
        // being verified, and the stop colour for a refused one.
        verdict->color =
            !verdict_ ? look::kTextDim
            : accepted
                ? (verdict_->status == ImportVerdict::Status::Verified ? look::kGo : look::kLate)
                : look::kStop;
    }
    if (raceButton) raceButton->SetActive(accepted);
}

// ---------------------------------------------------------------- controls

void ControlsPage::OnEnable() {
    // The page works on its own copy of the bindings; each change is stored and applied at once,
    // so there is nothing to save on leaving.
    bindings_ = ControlBindings::Stored();
    listening_.reset();
    // Bindings lost to a damaged value must not pass in silence: the player
    // would find their keys changed with no word why.
    if (ControlBindings::StoredUnreadable()) {
        Say("strip.controls.unreadable", look::kStop);
    } else {
        Say("strip.controls.hint", look::kTextDim);
    }
    Show();
}

void ControlsPage::Show() {
    for (Slot& s : slots) {
        // At most one slot waits at a time, since listening_ holds a single action and slot.
        const bool waiting =
            listening_ && listening_->first == s.action && listening_->second == s.slot;
        if (s.label)
            s.label->text =
                waiting ? Word("strip.controls.press") : KeyLabel(bindings_.Key(s.action, s.slot));
        if (s.face) s.face->color = waiting ? look::kAccent : look::kRaised;
    }
}

void ControlsPage::Listen(RaceControl action, int slot) {
    // Choosing the waiting slot again cancels the wait; choosing another moves the wait there.
    if (listening_ && listening_->first == action && listening_->second == slot) {
        listening_.reset();
    } else {
        listening_ = std::make_pair(action, slot);
        Say(slot == ControlBindings::kPadSlot ? "strip.controls.waitingPad"
                                              : "strip.controls.waiting",
            look::kTextDim);
    }
    Show();
}

void ControlsPage::Say(const std::string& key, engine::Color colour) {
    if (!message) return;
    message->text = Word(key.c_str());
    message->color = colour;
}

// Also ends a wait in progress, even one for a different slot.
void ControlsPage::ClearSlot(RaceControl action, int slot) {
    bindings_.Clear(action, slot);
    bindings_.Store();
    ApplyStoredBindings();
    listening_.reset();
    Show();
}

void ControlsPage::RestoreDefaults() {
    bindings_ = ControlBindings::Defaults();
    bindings_.Store();
    // Comes after Store, as it is given no bindings and works from the stored ones.
    ApplyStoredBindings();
    listening_.reset();
    Say("strip.controls.restored", look::kTextDim);
    Show();
}

// Returns true just when the key was bound. A refused key changes no binding and leaves the slot
// waiting, so the player can try another straight away.
bool ControlsPage::Press(engine::KeyCode key) {
    if (!listening_) return false;
    const auto [action, slot] = *listening_;
    if (!ControlBindings::Fits(slot, key)) {
        // A button pressed for a key slot, or a key for the pad's: the slot
        // keeps waiting for its own kind.
        Say(slot == ControlBindings::kPadSlot ? "strip.controls.wantPad" : "strip.controls.wantKey",
            look::kStop);
        return false;
    }
    // A key already held elsewhere is refused, not moved, and the message names the action that
    // holds it; otherwise one key could drive two actions.
    if (auto holder = bindings_.Holder(key, action, slot)) {
        if (message) {
            message->text =
                KeyLabel(key) + " " + Word("strip.controls.taken") + " " +
                Word((std::string("strip.action.") + ActionName(holder->first)).c_str());
            message->color = look::kStop;
        }
        return false;
    }
    bindings_.Bind(action, slot, key);
    bindings_.Store();
    ApplyStoredBindings();
    listening_.reset();
    Say("strip.controls.hint", look::kTextDim);
    Show();
    return true;
}

// While a slot waits, tries the keys that went down this frame in the order of their codes. A
// refused key lets the loop go on to the next, and the first one bound ends it.
void ControlsPage::Update() {
    if (!listening_) return;
    for (int k = static_cast<int>(engine::KeyCode::None) + 1;
         k < static_cast<int>(engine::KeyCode::Count); ++k) {
        const auto key = static_cast<engine::KeyCode>(k);
        if (engine::Input::GetKeyDown(key) && (Press(key) || !listening_)) return;
    }
}

}  // namespace strip
