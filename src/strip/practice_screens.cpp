/*
 * Builds the practice screens and the `tune` script command, and keeps them in step with the
 * practice choice, the strip and the record book. In the menu, buttons write to PracticeChoice and
 * the card recolours itself from it; the start button calls StartPractice. In the race,
 * PracticeTreeView reads the PracticeStrip every frame, while PracticeResult waits for its booked
 * event, then fills in the run and uncovers the result. Both history tables read RecordsBook. The
 * build functions attach to the slots the scene offers and do nothing where there are none.
 */
#include "strip/practice_screens.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/pictures/raster.h"
#include "content/scene_slots.h"
#include "content/scenes.h"
#include "content/ui_builder.h"
#include "data/game_scenes.h"
#include "engine/automation/script_driver.h"
#include "engine/automation/script_numbers.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "presentation/game_ui_controller.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/game_play_controller.h"
#include "strip/look.h"
#include "strip/practice_strip.h"
#include "strip/records.h"
#include "uikit/figures.h"
#include "uikit/x_localization.h"

namespace strip {
namespace {

using engine::GameObject;
using engine::Transform;
using json = nlohmann::json;

constexpr const char* kLampPath = "Icons/TreeLamp";
constexpr const char* kLampOffPath = "Icons/TreeLampOff";
// Side of the square lamp texture. The margins in DrawLamp are in these pixels, so they do not
// scale with it.
constexpr int kLampPixels = 96;
// Rows of the history card on the menu's practice card and the result.
constexpr int kHistoryRows = 8;
// The tree's housing and its line of words, nearly opaque over the strip.
constexpr engine::Color kBand = look::Hex(0x151B26, 0.94f);

std::string Word(const char* key) { return XLocalization::Get(key); }

// Climbs to the topmost parent, which the builders use as the canvas for full-screen cards. `t`
// must not be null.
Transform* RootOf(Transform* t) {
    while (t->Parent()) t = t->Parent();
    return t;
}

// A bulb drawn white, to be tinted: lit with a glow round it, dark as a
// lens with its rim.
std::shared_ptr<engine::Texture2D> DrawLamp(bool lit) {
    // With 96 pixels the centre is 48: the lit disc has a radius of 46, the dark lens 36. A lamp
    // therefore looks larger when it lights, although its image keeps its size.
    const float c = kLampPixels / 2.0f;
    content::Raster r(kLampPixels, kLampPixels);
    if (lit) {
        // Solid to its rim: the lamp's own colour is what meets the housing.
        r.Fill(content::shape::Circle({c, c}, c - 2.0f), engine::Color::White());
    } else {
        r.Fill(content::shape::Circle({c, c}, c - 12.0f), content::Hex(0xFFFFFF, 0.55f));
        r.Stroke(content::shape::Circle({c, c}, c - 13.0f), 3.0f, engine::Color::White());
    }
    return r.ToTexture(lit ? "TreeLamp" : "TreeLampOff");
}

std::shared_ptr<engine::Sprite> LampSprite(bool lit) {
    // Registered with the first tree a world shows.
    const char* path = lit ? kLampPath : kLampOffPath;
    // The tree view asks for both sprites every frame, so the check keeps the registration to one
    // per path. The drawing happens in the loader, not here.
    if (!engine::Resources::Exists(path)) {
        engine::Resources::Register(path, [lit]() -> std::shared_ptr<engine::Asset> {
            return engine::Sprite::Create(DrawLamp(lit));
        });
    }
    return engine::Resources::Load<engine::Sprite>(path);
}

// The default case serves the three ambers, the only lamps without a case of their own.
engine::Color LampColour(int lamp) {
    switch (lamp) {
        case PracticeTreeView::PreStage:
        case PracticeTreeView::Stage:
            return look::kText;
        case PracticeTreeView::Green:
            return look::kGo;
        case PracticeTreeView::Red:
            return look::kStop;
        default:
            return look::Hex(0xFFC83D);  // caution
    }
}

// A lit lamp: its colour with the white heat of the bulb in it, so even
// the red stands out from the housing round its edge.
engine::Color Lit(engine::Color c) {
    // Moves each channel 30% of the way to white. For the red lamp, green and blue rise from about
    // 0.23 to 0.46 while red stays at 1.
    constexpr float kHeat = 0.3f;
    return {c.r + (1.0f - c.r) * kHeat, c.g + (1.0f - c.g) * kHeat, c.b + (1.0f - c.b) * kHeat,
            1.0f};
}

// An unlit lamp: its colour far down, as a lens with no light behind it.
engine::Color Unlit(engine::Color c) {
    // A fifth of the colour plus a small bluish base, so that even a channel at zero does not go
    // fully black and the lens can still be seen.
    return {0.2f * c.r + 0.06f, 0.2f * c.g + 0.07f, 0.2f * c.b + 0.09f, 1.0f};
}

// Rounds before looking at the sign: -0.0004 becomes zero and shows without a minus, so the text
// cannot read as a negative zero.
std::string SignedSeconds(float seconds) {
    const float r = ToMilliseconds(seconds);
    return (r < 0.0f ? "-" : "") + figures::Seconds(std::fabs(r));
}

const char* TreeKey(PracticeTree tree) {
    return tree == PracticeTree::Pro ? "strip.tune.pro" : "strip.tune.sportsman";
}

const char* DistanceKey(PracticeDistance distance) {
    return distance == PracticeDistance::Eighth ? "strip.tune.eighth" : "strip.tune.quarter";
}

// An eighth-mile run leaves the quarter's figures unset, so the figure has to be picked by the
// run's own distance. RunTrap does the same for the speed.
std::optional<float> RunTime(const PracticeRun& run) {
    return run.distance == PracticeDistance::Eighth ? run.slip.eighthMile : run.slip.quarterMile;
}

std::optional<float> RunTrap(const PracticeRun& run) {
    return run.distance == PracticeDistance::Eighth ? run.slip.eighthTrap : run.slip.quarterTrap;
}

// "R/T 0.020 · 12.345 s · 186.4 km/h", with the red light first on a foul.
std::string RunLine(const PracticeRun& run) {
    // Shows the time and trap speed of the distance the run was made over, named in the line, so
    // eighth and quarter runs can be told apart.
    std::string line;
    if (run.foul) line = Word("strip.tune.foul") + "  ·  ";
    line += Word("strip.slip.reaction") + " " + SignedSeconds(run.reaction);
    line += "  ·  " + Word(DistanceKey(run.distance)) + " " + FormatSeconds(RunTime(run)) + " s";
    line += "  ·  " + FormatSpeed(RunTrap(run));
    return line;
}

// Recolours the face and every text below it together, because the light text of an unchosen
// button is swapped for a dark one on the accent colour. Hidden texts are included, so a card may
// be refreshed while closed.
void Choose(engine::Button* button, bool chosen) {
    if (!button) return;
    if (auto* face = button->GetComponent<engine::Image>())
        face->color = chosen ? look::kAccent : look::kRaised;
    for (engine::Text* t : button->gameObject()->GetComponentsInChildren<engine::Text>(true))
        t->color = chosen ? look::kGround : look::kText;
}

// Makes the table once with a fixed number of rows; Refresh later only changes texts, colours and
// visibility. The menu card and the result overlay each get their own copy, and both read the same
// record book.
PracticeHistoryCard* BuildHistory(Transform* parent, engine::Vector2 anchor,
                                  engine::Vector2 offset) {
    constexpr float kWidth = 680.0f;
    constexpr float kRowHeight = 34.0f;
    engine::Image* card =
        look::Panel(parent, "PracticeHistory", anchor, {kWidth, 92.0f + kRowHeight * kHistoryRows},
                    offset, look::kPanel);
    Transform* c = card->transform();
    auto* history = card->gameObject()->AddComponent<PracticeHistoryCard>();
    look::KeyLabel(c, "Title", "strip.tune.history", 20, look::kAccent, {0.0f, 1.0f}, {400, 30},
                   {20, -12}, true)
        ->alignment = engine::TextAnchor::MiddleLeft;
    // The widths add up to 650, which with the left margin of 20 fits the card's 680. Widening a
    // column means taking the room from another or enlarging kWidth.
    const float widths[PracticeHistoryCard::kColumns] = {120, 110, 90, 100, 120, 110};
    const char* heads[PracticeHistoryCard::kColumns] = {
        "strip.tune.tree", "strip.tune.distance", "strip.slip.reaction",
        "strip.tune.time", "strip.tune.trap",     "strip.tune.light"};
    float x = 20.0f;
    std::array<float, PracticeHistoryCard::kColumns> xs{};
    for (int col = 0; col < PracticeHistoryCard::kColumns; ++col) {
        // Kept for the rows below, so that the cells line up with their headings. The columns
        // start at 20, 140, 250, 340, 440 and 560.
        xs[static_cast<std::size_t>(col)] = x;
        look::KeyLabel(c, "Head", heads[col], 14, look::kTextDim, {0.0f, 1.0f},
                       {widths[col] - 6, 22}, {x, -48})
            ->alignment = engine::TextAnchor::MiddleLeft;
        x += widths[col];
    }
    for (int row = 0; row < kHistoryRows; ++row) {
        // The first row is at -74 and each further one 34 lower, down to -312 for the eighth. The
        // card's height grows with kHistoryRows by the same step.
        const float y = -74.0f - kRowHeight * static_cast<float>(row);
        if (row % 2 == 0)
            look::Panel(c, "Band", {0.5f, 1.0f}, {kWidth - 16, kRowHeight}, {0, y}, look::kRaised);
        std::array<engine::Text*, PracticeHistoryCard::kColumns> cells{};
        const std::string name = "Run" + std::to_string(row + 1);
        // Stops one column short: the last cell is the light, which is made separately as a label
        // inside a coloured pill.
        for (int col = 0; col + 1 < PracticeHistoryCard::kColumns; ++col) {
            engine::Text* t =
                look::Label(c, name, "", 16, look::kText, {0.0f, 1.0f},
                            {widths[col] - 6, kRowHeight}, {xs[static_cast<std::size_t>(col)], y});
            t->alignment = engine::TextAnchor::MiddleLeft;
            cells[static_cast<std::size_t>(col)] = t;
        }
        // The light as a pill of its colour, its word in the ground colour.
        const int last = PracticeHistoryCard::kColumns - 1;
        const float lastWidth = widths[last];
        engine::Image* pill =
            look::Panel(c, name + "Light", {0.0f, 1.0f}, {lastWidth - 4, kRowHeight - 8},
                        {xs[static_cast<std::size_t>(last)] - 6, y - 4}, look::kGo);
        // The label has to be a direct child of the pill, because Refresh finds the pill as the
        // parent of the last cell.
        cells[static_cast<std::size_t>(last)] =
            look::Label(pill->transform(), "Light", "", 14, look::kGround, {0.5f, 0.5f},
                        {lastWidth - 8, kRowHeight - 8}, {}, true);
        history->rows.push_back(cells);
    }
    history->empty = look::KeyLabel(c, "Empty", "strip.tune.none", 16, look::kTextDim, {0.5f, 1.0f},
                                    {kWidth - 40, kRowHeight}, {0, -74});
    // Comes after the rows and the empty notice are set, so that the card is right from the start
    // and does not show blank pills.
    history->Refresh();
    return history;
}

}  // namespace

// ---------------------------------------------------------------- history

void PracticeHistoryCard::Refresh() {
    // Rows run from the back of the deque, so the last run added is on top. With ten runs, row 0
    // shows runs[9] and row 7 shows runs[2]; the two older ones are not shown.
    const std::deque<PracticeRun>& runs = RecordsBook::Instance().Practice();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::array<engine::Text*, kColumns>& cells = rows[row];
        engine::GameObject* pill = cells[kColumns - 1]->transform()->Parent()->gameObject();
        pill->SetActive(row < runs.size());
        // Hiding the pill removes only the last column. The other cells are not its children, so
        // their old texts have to be cleared.
        if (row >= runs.size()) {
            for (engine::Text* t : cells) t->text.clear();
            continue;
        }
        const PracticeRun& run = runs[runs.size() - 1 - row];
        cells[0]->text = Word(TreeKey(run.tree));
        cells[1]->text = Word(DistanceKey(run.distance));
        cells[2]->text = SignedSeconds(run.reaction);
        cells[3]->text = FormatSeconds(RunTime(run));
        cells[4]->text = FormatSpeed(RunTrap(run));
        cells[5]->text = Word(run.foul ? "strip.tune.foul" : "strip.tune.green");
        if (auto* face = pill->GetComponent<engine::Image>())
            face->color = run.foul ? look::kStop : look::kGo;
    }
    if (empty) empty->gameObject()->SetActive(runs.empty());
}

// ---------------------------------------------------------------- menu

void PracticeCard::Refresh() {
    // The choice lives outside the card, and the `tune` command can change it too. The card
    // therefore keeps no selection of its own and derives all its colours from here.
    const PracticeSetup& choice = PracticeChoice();
    Choose(eighth, choice.distance == PracticeDistance::Eighth);
    Choose(quarter, choice.distance == PracticeDistance::Quarter);
    Choose(sportsman, choice.tree == PracticeTree::Sportsman);
    Choose(pro, choice.tree == PracticeTree::Pro);
    if (treeAbout)
        treeAbout->text = Word(choice.tree == PracticeTree::Pro ? "strip.tune.proAbout"
                                                                : "strip.tune.sportsmanAbout");
}

// Adds a full-screen practice card to the menu, hidden, and a button in every race-choice slot to
// open it. Returns without building anything when the scene offers no such slot.
void BuildPracticeMenu() {
    const std::vector<content::OfferedSlot> choices =
        content::SlotsOf(content::SceneSlot::RaceChoice);
    if (choices.empty()) return;
    Transform* canvas = RootOf(choices.front().at);

    engine::RectTransform* holder = content::CreateStretchedRect("PracticeCard", canvas);
    content::AddImage(holder, look::Hex(0x05070B, 0.86f));
    auto* card = holder->gameObject()->AddComponent<PracticeCard>();
    Transform* h = holder->transform();
    engine::Button* back = look::Button(h, "PracticeBack", "strip.tune.back", {0.0f, 1.0f},
                                        {150, 64}, {24, -24}, look::kRaised, look::kText, 20);
    // Closing only hides the card, so it is built once and can be opened again. The reference is
    // tested at the click because the handler holds no ownership of the card.
    back->onClick.Subscribe([ref = engine::Ref<GameObject>(holder->gameObject())] {
        if (ref) ref->SetActive(false);
    });
    engine::Image* panel =
        look::Panel(h, "Choices", {0.0f, 0.5f}, {440, 560}, {40, -10}, look::kPanel);
    Transform* p = panel->transform();
    look::KeyLabel(p, "Title", "strip.tune.title", 32, look::kText, {0.5f, 1.0f}, {410, 44},
                   {0, -20}, true);
    look::KeyLabel(p, "About", "strip.tune.about", 16, look::kTextDim, {0.5f, 1.0f}, {410, 44},
                   {0, -66});
    // `pick` changes one field of the shared choice in place, leaving the other as it was. The
    // refresh afterwards recolours both pairs of buttons, so the one chosen before loses its
    // accent.
    auto choiceButton = [&](const char* name, const char* key, float x, float y, auto pick) {
        engine::Button* b = look::Button(p, name, key, {0.5f, 1.0f}, {200, 64}, {x, y},
                                         look::kRaised, look::kText, 22);
        b->onClick.Subscribe([ref = engine::Ref<PracticeCard>(card), pick] {
            pick(PracticeChoice());
            if (ref) ref->Refresh();
        });
        return b;
    };
    look::KeyLabel(p, "DistanceHeading", "strip.tune.distance", 16, look::kTextDim, {0.5f, 1.0f},
                   {420, 24}, {0, -118}, true);
    card->eighth = choiceButton("Eighth", "strip.tune.eighth", -106, -148,
                                [](PracticeSetup& s) { s.distance = PracticeDistance::Eighth; });
    card->quarter = choiceButton("Quarter", "strip.tune.quarter", 106, -148,
                                 [](PracticeSetup& s) { s.distance = PracticeDistance::Quarter; });
    look::KeyLabel(p, "TreeHeading", "strip.tune.tree", 16, look::kTextDim, {0.5f, 1.0f}, {420, 24},
                   {0, -236}, true);
    card->sportsman = choiceButton("Sportsman", "strip.tune.sportsman", -106, -266,
                                   [](PracticeSetup& s) { s.tree = PracticeTree::Sportsman; });
    card->pro = choiceButton("Pro", "strip.tune.pro", 106, -266,
                             [](PracticeSetup& s) { s.tree = PracticeTree::Pro; });
    card->treeAbout =
        look::Label(p, "TreeAbout", "", 16, look::kText, {0.5f, 1.0f}, {420, 28}, {0, -342});
    engine::Button* start = look::Button(p, "PracticeStart", "strip.tune.start", {0.5f, 0.0f},
                                         {300, 80}, {0, 28}, look::kAccent, look::kGround, 26);
    start->onClick.Subscribe([] { StartPractice(); });
    BuildHistory(h, {1.0f, 0.5f}, {-40, -10});
    // Needs all four buttons and the tree's description in place, since it is this call that marks
    // the current choice and writes the description.
    card->Refresh();
    holder->gameObject()->SetActive(false);

    // There may be several slots, each with its own button, but they all open the one card.
    for (const content::OfferedSlot& bottom : choices) {
        // Above the race panel's "Race your best", outside the panel.
        engine::Button* open =
            look::Button(bottom.at, "TestAndTune", "strip.tune.open", {0.0f, 0.0f}, {220, 80},
                         {-240, 112}, look::kRaised, look::kText, 18);
        open->onClick.Subscribe([ref = engine::Ref<GameObject>(holder->gameObject())] {
            if (ref) ref->SetActive(true);
        });
    }
}

// ---------------------------------------------------------------- race

void PracticeTreeView::Update() {
    // Polls the strip every frame and does nothing while the scene has none. The lamps follow the
    // strip's step count, so the view has no timing of its own for them.
    PracticeStrip* strip = PracticeStrip::InScene();
    if (!strip) return;
    const TreeLamps l = strip->Lamps();
    // Indexed by the view's lamp constants, as `lamps` is, so this order must match theirs: both
    // stage lamps, three ambers, green, red.
    const bool on[kLampCount] = {l.preStage, l.stage, l.amber[0], l.amber[1],
                                 l.amber[2], l.green, l.red};
    const std::shared_ptr<engine::Sprite> lit = LampSprite(true);
    const std::shared_ptr<engine::Sprite> dark = LampSprite(false);
    for (int lamp = 0; lamp < kLampCount; ++lamp) {
        // One lamp may have several images; pre-stage and stage have two each, and they change
        // together.
        for (engine::Image* bulb : lamps[static_cast<std::size_t>(lamp)]) {
            bulb->sprite = on[lamp] ? lit : dark;
            bulb->color = on[lamp] ? Lit(LampColour(lamp)) : Unlit(LampColour(lamp));
        }
    }
    // Out of the way of the run once the car has been gone a while.
    if (strip->Left()) shownGone_ += engine::Time::DeltaTime();
    // The time adds up only after the car has left. This view sits on the tree's root and not on
    // the housing, so hiding the housing does not stop these updates, and the status band stays
    // up.
    if (housing) housing->SetActive(shownGone_ < kShownGone);
    if (!status) return;
    if (strip->Left()) {
        // Reaction is dereferenced without a check, which relies on the strip having one as soon
        // as Left is true.
        const std::string reaction =
            Word("strip.slip.reaction") + " " + SignedSeconds(*strip->Reaction());
        status->text = strip->Foul() ? Word("strip.tune.foul") + "  ·  " + reaction : reaction;
        status->color = strip->Foul() ? look::kGround : look::kText;
        if (band) band->color = strip->Foul() ? look::kStop : kBand;
    } else {
        // Before the car leaves, the line tells the player either to stage or that the car is
        // staged. The band's colour is set back each time as well, so a foul's red does not
        // linger.
        status->text = Word(strip->Staged() ? "strip.tune.staged" : "strip.tune.stage");
        status->color = look::kText;
        if (band) band->color = kBand;
    }
}

// Keeps the strip it subscribed to, so that OnDestroy unsubscribes from that same one and not from
// whatever a new search would find.
void PracticeResult::Start() {
    strip_ = PracticeStrip::InScene();
    if (PracticeStrip* s = strip_.Get()) s->OnBooked.Subscribe(this, &PracticeResult::HandleBooked);
}

// The strip may be gone before this object, so the reference is tested first; otherwise the
// handler must come off, as it points at this object.
void PracticeResult::OnDestroy() {
    if (PracticeStrip* s = strip_.Get())
        s->OnBooked.Unsubscribe(this, &PracticeResult::HandleBooked);
}

// Fills in everything before showing the overlay. The history was read when the screen was built,
// before this run was made, so it has to be read again here.
void PracticeResult::HandleBooked() {
    PracticeStrip* s = strip_.Get();
    if (!s || !s->Booked()) return;
    if (thisRun) {
        thisRun->text = RunLine(*s->Booked());
        thisRun->color = look::kText;
    }
    if (history) history->Refresh();
    if (overlay) overlay->SetActive(true);
}

// Adds the tree, the status line and the hidden result to the race scene, all on the canvas of the
// first result slot. Without a result slot nothing is built and the controls hint stays as it was.
void BuildPracticeRace() {
    const std::vector<content::OfferedSlot> results =
        content::SlotsOf(content::SceneSlot::RaceResult);
    if (results.empty()) return;
    Transform* canvas = RootOf(results.front().at);

    // The tree beside the car on the line, where nothing of the race
    // screen stands; its line of words in the place of the controls hint,
    // whose "to rev and start" is the countdown's and not the tree's.
    if (auto* ui = engine::FindObjectOfType<ZK_GameUIController>(true)) {
        // The search includes inactive objects, so the hint is switched off even if the race's
        // interface is not yet showing.
        if (ui->ControlsHint) ui->ControlsHint->SetActive(false);
    }
    engine::RectTransform* treeRoot = content::CreateStretchedRect("PracticeTree", canvas);
    auto* view = treeRoot->gameObject()->AddComponent<PracticeTreeView>();
    engine::Image* housing = look::Panel(treeRoot->transform(), "Housing", {0.5f, 1.0f}, {110, 258},
                                         {-240, -140}, kBand);
    view->housing = housing->gameObject();
    Transform* t = housing->transform();
    // Makes one image and files it under its lamp; the view needs nothing else to light it. The
    // bulbs start dark, and take no part in pointer hits so that they cannot block a control
    // beneath them.
    auto bulb = [&](int lamp, float size, float x, float y) {
        engine::Image* image =
            look::Panel(t, "Lamp", {0.5f, 1.0f}, {size, size}, {x, y}, Unlit(LampColour(lamp)));
        image->sprite = LampSprite(false);
        image->raycastTarget = false;
        view->lamps[static_cast<std::size_t>(lamp)].push_back(image);
    };
    // Pre-stage and stage: two small bulbs a row, as on a strip's tree.
    for (int row = 0; row < 2; ++row) {
        // The first row is at -8 and the second at -30. Both bulbs of a row go to the same lamp,
        // 18 to either side of the middle.
        const float y = -8.0f - 22.0f * static_cast<float>(row);
        bulb(row == 0 ? PracticeTreeView::PreStage : PracticeTreeView::Stage, 20, -18, y);
        bulb(row == 0 ? PracticeTreeView::PreStage : PracticeTreeView::Stage, 20, 18, y);
    }
    const int big[] = {PracticeTreeView::Amber1, PracticeTreeView::Amber2, PracticeTreeView::Amber3,
                       PracticeTreeView::Green, PracticeTreeView::Red};
    // The five large bulbs are spaced 40 apart, from -56 for the first amber to -216 for the red,
    // in the order of `big`.
    for (int i = 0; i < 5; ++i) bulb(big[i], 38, 0, -56.0f - 40.0f * static_cast<float>(i));
    // Parented to the tree's root and not to the housing, so the reaction can still be read after
    // the housing is hidden.
    engine::Image* line =
        look::Panel(treeRoot->transform(), "StatusBand", {0.5f, 1.0f}, {620, 44}, {0, -88}, kBand);
    view->band = line;
    view->status = look::Label(line->transform(), "Status", "", 20, look::kText, {0.5f, 0.5f},
                               {600, 40}, {}, true);

    // The result: this run and the history, over the race's result screen.
    engine::RectTransform* overlay = content::CreateStretchedRect("PracticeResult", canvas);
    content::AddImage(overlay, look::Hex(0x05070B, 0.97f));
    // On the tree's object, which starts with the scene: the card itself
    // stays hidden until the run is kept.
    auto* result = treeRoot->gameObject()->AddComponent<PracticeResult>();
    Transform* o = overlay->transform();
    look::KeyLabel(o, "Title", "strip.tune.title", 32, look::kText, {0.5f, 1.0f}, {600, 44},
                   {0, -28}, true);
    // Left empty here; HandleBooked writes the run's line.
    result->thisRun =
        look::Label(o, "ThisRun", "", 22, look::kText, {0.5f, 1.0f}, {900, 36}, {0, -76}, true);
    result->history = BuildHistory(o, {0.5f, 0.5f}, {0, -6});
    engine::Button* again = look::Button(o, "PracticeAgain", "strip.tune.again", {0.5f, 0.0f},
                                         {260, 72}, {-140, 24}, look::kAccent, look::kGround, 22);
    // The controller is looked up at the click and not when the screen is built, so the handler
    // holds no pointer to it.
    again->onClick.Subscribe([] {
        if (ZK_GamePlayController* race = ZK_GamePlayController::Instance()) race->Restart();
    });
    engine::Button* menu = look::Button(o, "PracticeMenu", "strip.tune.menu", {0.5f, 0.0f},
                                        {260, 72}, {140, 24}, look::kRaised, look::kText, 22);
    menu->onClick.Subscribe([] { engine::SceneManager::LoadScene(content::kMenuScene); });
    result->overlay = overlay->gameObject();
    // The overlay is hidden as a whole after its contents are made, and HandleBooked is what shows
    // it.
    overlay->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- driver

namespace {

// `amber` comes out as an array of three booleans, from the first lamp to the last.
json LampsJson(const TreeLamps& l) {
    return {{"preStage", l.preStage},
            {"stage", l.stage},
            {"amber", l.amber},
            {"green", l.green},
            {"red", l.red}};
}

// The answer to most `tune` calls. `choice` is what the menu has selected, `armed` what has been
// set for a run, and `strip` the run in the scene; the last two are null when there is none.
json StateJson() {
    json out;
    const PracticeSetup& choice = PracticeChoice();
    out["choice"] = {{"tree", TreeName(choice.tree)}, {"distance", DistanceName(choice.distance)}};
    const std::optional<PracticeSetup>& armed = ArmedPractice();
    out["armed"] =
        armed ? json{{"tree", TreeName(armed->tree)}, {"distance", DistanceName(armed->distance)}}
              : json(nullptr);
    PracticeStrip* strip = PracticeStrip::InScene();
    if (!strip) {
        out["strip"] = nullptr;
        return out;
    }
    json s;
    s["tree"] = TreeName(strip->setup.tree);
    s["distance"] = DistanceName(strip->setup.distance);
    s["staged"] = strip->Staged();
    s["step"] = strip->Step();
    // Given beside the current step so that a script can tell how far off the green is without
    // knowing the tree's timing.
    s["greenStep"] = TreeTiming::GreenStep(strip->setup.tree);
    s["lamps"] = LampsJson(strip->Lamps());
    s["left"] = strip->Left();
    s["reaction"] = strip->Reaction() ? json(*strip->Reaction()) : json(nullptr);
    s["foul"] = strip->Foul();
    s["booked"] = strip->Booked() ? ToJson(*strip->Booked()) : json(nullptr);
    out["strip"] = std::move(s);
    return out;
}

// Each word is matched together with its number of arguments, so a known word with too many or too
// few falls through to the usage text at the end.
engine::CommandResult Tune(engine::ScriptDriver& d, const engine::ScriptDriver::Args& a) {
    const char* usage =
        "usage: tune [tree sportsman|pro | distance eighth|quarter | start | leave SECONDS "
        "[TIMEOUT] | history]";
    if (a.empty()) return engine::CommandResult::Ok(StateJson());
    const std::string& what = a[0];
    if (what == "tree" && a.size() == 2) {
        const std::optional<PracticeTree> tree = TreeNamed(a[1]);
        if (!tree) return engine::CommandResult::Fail(usage);
        PracticeChoice().tree = *tree;
        // Hidden cards are included, so one that is closed shows the new choice when it is next
        // opened. In a scene without a card the loop does nothing and the choice still holds.
        for (PracticeCard* card : engine::FindObjectsOfType<PracticeCard>(true)) card->Refresh();
        return engine::CommandResult::Ok(StateJson());
    }
    if (what == "distance" && a.size() == 2) {
        const std::optional<PracticeDistance> distance = DistanceNamed(a[1]);
        if (!distance) return engine::CommandResult::Fail(usage);
        PracticeChoice().distance = *distance;
        for (PracticeCard* card : engine::FindObjectsOfType<PracticeCard>(true)) card->Refresh();
        return engine::CommandResult::Ok(StateJson());
    }
    if (what == "start" && a.size() == 1) {
        // Replies straight away with the track and the choice and does not wait for the car here;
        // a following `leave` does that waiting.
        StartPractice();
        return engine::CommandResult::Ok({{"track", SceneName(ZK_Scene::ZK_DesertTrack)},
                                          {"tree", TreeName(PracticeChoice().tree)},
                                          {"distance", DistanceName(PracticeChoice().distance)}});
    }
    if (what == "history" && a.size() == 1) {
        json runs = json::array();
        for (const PracticeRun& run : RecordsBook::Instance().Practice())
            runs.push_back(ToJson(run));
        return engine::CommandResult::Ok({{"practice", std::move(runs)}});
    }
    if (what == "leave" && (a.size() == 2 || a.size() == 3)) {
        std::string error;
        // Seconds from the green; a negative value asks for a start before it, which is a foul.
        // Both numbers are parsed before any frame runs, so a bad argument leaves the race
        // untouched.
        const std::optional<double> reaction =
            engine::ParseNumberArgument(a[1], -60.0, 60.0, &error);
        if (!reaction) return engine::CommandResult::Fail(error);
        double timeout = 30.0;
        if (a.size() == 3) {
            const std::optional<double> t =
                engine::ParseNumberArgument(a[2], 0.001, 3600.0, &error);
            if (!t) return engine::CommandResult::Fail(error);
            timeout = *t;
        }
        engine::World& world = d.world();
        // One deadline for both waits together: ten seconds spent waiting for the car leave twenty
        // of the default thirty for it to go. Unscaled time is used, so slow motion or a pause
        // does not stretch it.
        const double end = world.time().unscaledTime + timeout;
        auto timedOut = [&] { return world.time().unscaledTime >= end || d.QuitRequested(); };
        // The car on the line first, then the revs held: that stages it.
        PracticeStrip* strip = nullptr;
        ZK_GamePlayController* race = nullptr;
        // Looks everything up again each frame, since the scene may still be loading. It ends only
        // when the strip, the controller and the player's car are all there, so the code below
        // uses them without checks.
        while (!(strip = PracticeStrip::InScene()) || !(race = ZK_GamePlayController::Instance()) ||
               !race->Player()) {
            if (timedOut()) return engine::CommandResult::Fail("no practice car on the line");
            d.RunFrames(1);
        }
        if (strip->Left()) return engine::CommandResult::Fail("the car has already left");
        // Frames run in the loop below and the scene may change during them, so the strip is
        // watched through a reference that can be tested and not through the plain pointer.
        engine::Ref<PracticeStrip> watched = strip;
        // The gas is pressed and not released by this command, so the car stays under power for
        // the run after it has left.
        race->Player()->controls.PressGas();
        strip->LeaveAt(static_cast<float>(*reaction));
        while (watched && !watched->Left()) {
            if (timedOut()) return engine::CommandResult::Fail("the car did not leave");
            d.RunFrames(1);
        }
        // The loop also ends when the strip has gone, so this tells that case from a real
        // departure.
        if (!watched) return engine::CommandResult::Fail("the practice strip went away");
        return engine::CommandResult::Ok(StateJson());
    }
    return engine::CommandResult::Fail(usage);
}

}  // namespace

// Makes `tune` known to the script driver. The text here is the command's help; Tune keeps its own
// usage string for failures, so a new subcommand has to be added to both.
void RegisterPracticeCommand() {
    engine::ScriptDriver::RegisterCommand(
        "tune",
        "tune [tree sportsman|pro | distance eighth|quarter | start | leave SECONDS | history]",
        Tune);
}

}  // namespace strip
