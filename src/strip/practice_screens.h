#pragma once
// The screens of test and tune: the practice card the race panel opens
// (distance, tree, start and the history), the christmas tree over the
// desert strip while the car is on the line, and the history card over
// the result once the run is kept. Built by Install's scene builders.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace strip {

class PracticeStrip;

// The last practice runs, newest first, one row of figures each.
class PracticeHistoryCard : public engine::Component {
  public:
    static constexpr int kColumns = 6;  // tree, distance, reaction, time, trap, light
    std::vector<std::array<engine::Text*, kColumns>> rows;
    engine::Text* empty = nullptr;

    void Refresh();
    void OnEnable() override { Refresh(); }
    const char* TypeName() const override { return "PracticeHistoryCard"; }
};

// The menu's practice card: the two choices shown as chosen.
class PracticeCard : public engine::Component {
  public:
    engine::Button* eighth = nullptr;
    engine::Button* quarter = nullptr;
    engine::Button* sportsman = nullptr;
    engine::Button* pro = nullptr;
    engine::Text* treeAbout = nullptr;

    void Refresh();
    void OnEnable() override { Refresh(); }
    const char* TypeName() const override { return "PracticeCard"; }
};

// The tree's lamps as the practice shows them, and the line under it.
class PracticeTreeView : public engine::Component {
  public:
    enum Lamp { PreStage, Stage, Amber1, Amber2, Amber3, Green, Red, kLampCount };
    // Each lamp's pictures: a lamp may be drawn as more than one bulb.
    std::array<std::vector<engine::Image*>, kLampCount> lamps;
    engine::GameObject* housing = nullptr;
    engine::Image* band = nullptr;  // behind the line of words: red on a red light
    engine::Text* status = nullptr;

    // Seconds the tree stays up after the car has left.
    static constexpr float kShownGone = 1.5f;

    void Update() override;
    const char* TypeName() const override { return "PracticeTreeView"; }

  private:
    float shownGone_ = 0.0f;
};

// The result of a practice run over the race's result screen.
class PracticeResult : public engine::Component {
  public:
    engine::GameObject* overlay = nullptr;
    engine::Text* thisRun = nullptr;
    PracticeHistoryCard* history = nullptr;

    void Start() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "PracticeResult"; }

  private:
    void HandleBooked();
    engine::Ref<PracticeStrip> strip_;
};

// The practice card behind the race panel's "Test and tune".
void BuildPracticeMenu();
// The tree and the result card in a desert strip scene run for practice.
void BuildPracticeRace();
// The driver's "tune" command.
void RegisterPracticeCommand();

}  // namespace strip
