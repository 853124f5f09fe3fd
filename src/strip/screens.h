#pragma once
// The screens of this folder and the components behind them: the time slip
// and run chart over the result screen, the odds line in the race panel,
// the personal bests in the garage and the controls page of the settings
// panel. Each is added to a scene by Install's builders after the scene's
// own builder has run, in the places the scene offers (scene_slots.h).

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "strip/challenge_file.h"
#include "strip/control_bindings.h"
#include "strip/odds.h"
#include "strip/run_chart.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
class Transform;
}  // namespace engine

namespace strip {

// A race scene's track as the player's language names it.
std::string TrackName(const std::string& scene);

class RaceRecorder;

// Fills the slip and the chart and says "New best" once the recorder has
// booked the run.
class SlipPanel : public engine::Component {
  public:
    engine::GameObject* overlay = nullptr;  // the slip and chart, opened by the button
    engine::GameObject* openButton = nullptr;
    engine::Text* newBest = nullptr;
    engine::RawImage* chart = nullptr;
    engine::Transform* chartLabels = nullptr;
    // Slip rows: [row][0] player, [row][1] opponent.
    std::vector<std::array<engine::Text*, 2>> rows;
    engine::Text* margin = nullptr;
    engine::Text* carName = nullptr;
    engine::Text* footer = nullptr;
    engine::Text* challenge = nullptr;  // in the footer's place: whether the challenge was beaten

    bool Booked() const { return booked_; }
    bool ChartDrawn() const { return chartDrawn_; }
    void Open();
    void Close();
    // Fills the slip's figures and draws the chart from the recorder now.
    void Fill();
    void FillSlip();
    void DrawChart();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "SlipPanel"; }

  private:
    void HandleBooked();
    std::unique_ptr<ChartPainter> painter_;
    bool runsPainted_ = false;
    std::int64_t chartFrom_ = 0;  // the frame the chart's drawing starts in; 0: none
    bool chartDrawn_ = false;
    engine::Ref<RaceRecorder> recorder_;
    bool booked_ = false;
};

// Works out the odds of the race the game would run now, in slices, from
// the moment the menu shows, so the race panel has them when it opens; a
// new car, part or opponent starts over.
class OddsWorker : public engine::Component {
  public:
    // Microseconds of simulation in one frame.
    static constexpr int kSliceMicroseconds = 1500;

    // The race the game would run now: car, its parts, the chosen opponent;
    // empty when there is no career race to work out.
    static std::string RaceKey();

    // Set once the odds of `key` are worked out.
    const std::vector<OddsOutcome>* OutcomesFor(const std::string& key) const;

    void Update() override;
    const char* TypeName() const override { return "OddsWorker"; }

  private:
    OddsSimulation sim_;
    std::string key_;
};

// The race panel's line of odds, under the difficulty.
class OddsLine : public engine::Component {
  public:
    engine::Text* label = nullptr;
    engine::Ref<OddsWorker> worker;

    bool Ready() const { return ready_; }

    void Update() override;
    void OnEnable() override;
    const char* TypeName() const override { return "OddsLine"; }

  private:
    std::string shownFor_;
    bool ready_ = false;
};

// The menu car's personal bests, per track, with the ways to export them
// and to the challenges.
class BestsCard : public engine::Component {
  public:
    engine::Text* body = nullptr;
    void Refresh();
    void OnEnable() override;
    void Update() override;
    const char* TypeName() const override { return "BestsCard"; }

  private:
    std::string shownFor_;
    float sinceLook_ = 0.0f;
};

// The menu car's bests, each with a button that exports its run into the
// exports folder for a friend; the page says where the file went.
class ExportPage : public engine::Component {
  public:
    struct Row {
        engine::Text* label = nullptr;
        engine::GameObject* line = nullptr;  // the row, shown while it has a best
        std::string track;                   // the best shown in the row
    };
    std::vector<Row> rows;
    engine::Text* folder = nullptr;
    engine::Text* empty = nullptr;    // "no runs yet", when there are none
    engine::Text* message = nullptr;  // where the last export went, or why it did not

    // Exports the run of the best in `row`.
    void Export(std::size_t row);
    // Shows the menu car's bests anew.
    void Refresh();

    void OnEnable() override;
    const char* TypeName() const override { return "ExportPage"; }
};

// "Race a challenge": the run files in the challenges folder, each checked
// as it is chosen; an accepted one can be raced, a refused one says which
// check refused it. Nothing of the player's changes on this page.
class ChallengePage : public engine::Component {
  public:
    struct Row {
        engine::Text* label = nullptr;
        engine::Image* face = nullptr;
    };
    std::vector<Row> rows;
    engine::Text* folder = nullptr;
    engine::Text* empty = nullptr;
    engine::Text* verdict = nullptr;
    engine::GameObject* raceButton = nullptr;
    engine::GameObject* moreButton = nullptr;  // shown when the folder has more than a page

    // The files listed, from the first on the page shown.
    const std::vector<std::string>& Files() const { return files_; }
    std::size_t First() const { return first_; }
    // The next page of files, after the last the first again.
    void More();
    const std::optional<ImportVerdict>& Verdict() const { return verdict_; }
    // Reads the folder's files anew.
    void List();
    // Checks the file in `row` of the page shown and shows the verdict.
    void Choose(std::size_t row);
    // Races the accepted file; false when there is none.
    bool Race();

    void OnEnable() override;
    const char* TypeName() const override { return "ChallengePage"; }

  private:
    void Show();
    std::vector<std::string> files_;
    std::optional<ImportVerdict> verdict_;
    std::optional<std::size_t> chosen_;  // into files_
    std::size_t first_ = 0;
};

// Two keys and a controller button per race action; a slot clicked waits
// for the next key or, in the pad's column, controller button.
class ControlsPage : public engine::Component {
  public:
    struct Slot {
        RaceControl action;
        int slot;
        engine::Text* label = nullptr;
        engine::Image* face = nullptr;
    };
    std::vector<Slot> slots;
    engine::Text* message = nullptr;

    const ControlBindings& Bindings() const { return bindings_; }
    void Listen(RaceControl action, int slot);
    void ClearSlot(RaceControl action, int slot);
    void RestoreDefaults();
    // Binds the slot waiting for a key; refused when another binding holds it.
    bool Press(engine::KeyCode key);
    bool Listening() const { return listening_.has_value(); }

    void OnEnable() override;
    void Update() override;
    const char* TypeName() const override { return "ControlsPage"; }

  private:
    void Show();
    void Say(const std::string& key, engine::Color colour);
    ControlBindings bindings_ = ControlBindings::Defaults();
    std::optional<std::pair<RaceControl, int>> listening_;
};

// Registers what this folder adds to the game: the builders that extend
// the race and menu scenes and the records and odds driver commands.
// Called once at start-up, after the game's content is registered and
// before the first world is made.
void Install();
// The slip as the driver's `race` reply carries it, when the scene has a
// recorder; the launcher hands it to the race commands.
void AddRaceState(nlohmann::json& out);

// The builders' parts, for tests that build a scene by hand.
void ExtendRaceScene();
void ExtendMenuScene();

}  // namespace strip
