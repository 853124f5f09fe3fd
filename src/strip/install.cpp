/*
 * Adds extra objects to the game's scenes by wrapping their registered builders: each wrapped
 * builder runs the scene's own one first, then the menu or race extension. The extensions ask the
 * content layer for the slots a scene offers, hang panels, labels and buttons there, and hand the
 * widgets to components that fill them later, so most builders do nothing but layout and wiring.
 * Button handlers keep a Ref to their target and test it at each click. The script driver commands
 * read the same components and answer in JSON. Install has to run after the scenes are registered
 * and before one is built, or that scene goes without its additions.
 */
#include <iterator>
#include <string>
#include <vector>

#include "content/scene_slots.h"
#include "content/scenes.h"
#include "content/ui_builder.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/game_scenes.h"
#include "data/player_data.h"
#include "engine/automation/script_driver.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/workshop_manager.h"
#include "race/flow/game_play_controller.h"
#include "strip/best_run_card.h"
#include "strip/challenges.h"
#include "strip/dyno_chart.h"
#include "strip/dyno_panels.h"
#include "strip/ghost_race.h"
#include "strip/look.h"
#include "strip/practice_screens.h"
#include "strip/practice_strip.h"
#include "strip/race_recorder.h"
#include "strip/records.h"
#include "strip/run_keeper.h"
#include "strip/screens.h"
#include "uikit/figures.h"
#include "uikit/x_localization.h"

namespace strip {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using json = nlohmann::json;

using content::SceneSlot;

// The first place the scene offers for `slot`, or null.
Transform* FirstSlot(SceneSlot slot) {
    // The list is a local copy, but what is returned points at the scene's own transform and so
    // outlives it. Callers test for null, which is how a scene without the slot goes without that
    // feature.
    const std::vector<content::OfferedSlot> slots = content::SlotsOf(slot);
    return slots.empty() ? nullptr : slots.front().at;
}

// Walks up the parents to the topmost transform, which the builders here take as the canvas for
// pages that must cover the whole screen. The argument must not be null, since its parent is read
// at once.
Transform* RootOf(Transform* t) {
    while (t->Parent()) t = t->Parent();
    return t;
}

// The race screen's key hints follow the bindings in force: the tiles name
// every key and button, the hint's first line the keys and its second the
// controller's buttons.
void RelabelKeys() {
    // Reads the stored bindings afresh and writes them into labels the scene has already built. It
    // runs once per race scene build, so the texts show the bindings as they stood then.
    const ControlBindings b = ControlBindings::Stored();
    // Joins the keys bound in slots from up to, but not including, to. Unbound slots are skipped,
    // so a first key W, an empty second slot and a third key R give "W / R". An action with
    // nothing bound gives an empty string, which the hint lines below use as their test.
    auto labels = [&](RaceControl action, int from, int to) {
        std::string text;
        for (int s = from; s < to; ++s) {
            const engine::KeyCode key = b.Key(action, s);
            if (key == engine::KeyCode::None) continue;
            if (!text.empty()) text += " / ";
            text += KeyLabel(key);
        }
        return text;
    };
    auto all = [&](RaceControl action) { return labels(action, 0, ControlBindings::kSlots); };
    auto keys = [&](RaceControl action) { return labels(action, 0, ControlBindings::kKeySlots); };
    for (const content::OfferedSlot& label : content::SlotsOf(SceneSlot::RaceControlKeys)) {
        // The slot's tag is the action's number, so the scene's tags and the values of RaceControl
        // have to stay in step, or a tile names another action's key.
        if (auto* text = label.at->gameObject()->GetComponent<engine::Text>())
            text->text = all(static_cast<RaceControl>(label.tag));
    }
    auto word = [](const char* key) { return XLocalization::Get(key); };
    // Each part only for an action that has a binding of that kind.
    auto line = [](std::string& text, const std::string& part) {
        // The separator goes in front of every part but the first, so a part left out never leaves
        // a stray dot at either end.
        if (!text.empty()) text += "  ·  ";
        text += part;
    };
    std::string keyLine;
    // Gas stands apart from the loop below because its key sits inside the phrase, between the
    // words for hold and start, while the other parts are the word followed by the key.
    if (const std::string k = keys(RaceControl::Gas); !k.empty())
        line(keyLine, word("strip.hint.hold") + " (" + k + ") " + word("strip.hint.start"));
    const std::pair<RaceControl, const char*> keyParts[] = {
        {RaceControl::GearUp, "strip.hint.up"},
        {RaceControl::GearDown, "strip.hint.down"},
        {RaceControl::Nitro, "strip.hint.nitro"},
        {RaceControl::Restart, "strip.hint.restart"}};
    for (const auto& [action, key] : keyParts) {
        if (const std::string k = keys(action); !k.empty()) line(keyLine, word(key) + " " + k);
    }
    std::string padLine;
    const std::pair<RaceControl, const char*> padParts[] = {
        {RaceControl::Gas, "strip.hint.gas"},
        {RaceControl::GearUp, "strip.hint.up"},
        {RaceControl::GearDown, "strip.hint.down"},
        {RaceControl::Nitro, "strip.hint.nitro"},
        {RaceControl::Restart, "strip.hint.restart"}};
    for (const auto& [action, key] : padParts) {
        // The controller has a single slot per action, so its key is read directly and tested
        // against None instead of going through the joining lambda.
        const engine::KeyCode pad = b.Key(action, ControlBindings::kPadSlot);
        if (pad != engine::KeyCode::None) line(padLine, KeyLabel(pad) + " " + word(key));
    }
    // This part depends on no binding, so the controller line has text even when no button is
    // bound.
    line(padLine, word("strip.hint.tap"));
    for (const content::OfferedSlot& hint : content::SlotsOf(SceneSlot::RaceControlsHint)) {
        // Tag 0 marks the line for the keys; any other tag gets the controller line.
        if (auto* text = hint.at->gameObject()->GetComponent<engine::Text>())
            text->text = hint.tag == 0 ? keyLine : padLine;
    }
}

// The slip: a strip's printed ticket, the two lanes side by side.
void BuildTicket(Transform* card, SlipPanel& panel) {
    // Lays out the printed slip with placeholders and leaves the pointers in the panel: car name,
    // eight rows of two cells, margin, footer and challenge text. Nothing here knows a time; the
    // panel fills the cells later.
    engine::Image* paper =
        look::Panel(card, "Ticket", {0.0f, 0.5f}, {400, 600}, {24, 0}, look::kPaper);
    Transform* t = paper->transform();
    look::Label(t, "Strip", "SHIFTPOINT DRAGWAY", 24, look::kInk, {0.5f, 1.0f}, {380, 34}, {0, -16},
                true);
    panel.carName = look::Label(t, "Car", "", 15, look::kInkDim, {0.5f, 1.0f}, {380, 22}, {0, -50});
    look::Panel(t, "Rule", {0.5f, 1.0f}, {360, 2}, {0, -78}, look::kInk);
    look::KeyLabel(t, "You", "strip.slip.you", 16, look::kInk, {0.0f, 1.0f}, {130, 24}, {130, -86},
                   true);
    look::KeyLabel(t, "Rival", "strip.slip.rival", 16, look::kInk, {0.0f, 1.0f}, {130, 24},
                   {262, -86}, true);
    // Top to bottom order of the marks. The cells go into panel.rows in this order without their
    // key, so the row's index is the only link between a mark and its figures: a mark added or
    // moved here must be matched wherever the rows are filled.
    const char* keys[] = {"strip.slip.reaction", "strip.slip.ft60", "strip.slip.ft330",
                          "strip.slip.eighth",   "strip.slip.trap", "strip.slip.ft1000",
                          "strip.slip.quarter",  "strip.slip.trap"};
    for (int row = 0; row < 8; ++row) {
        // Row 0 starts at -118 and row 7 at -118 - 350 = -468. The step equals the height of the
        // shaded band, so the striped rows meet without a gap.
        const float y = -118.0f - 50.0f * static_cast<float>(row);
        // Rows 4 and 7 are the trap speeds that belong to the eighth and quarter mile rows just
        // above them, and are set smaller than the times.
        const bool trap = row == 4 || row == 7;
        if (row % 2 == 1)
            look::Panel(t, "Band", {0.5f, 1.0f}, {372, 50}, {0, y}, look::Hex(0xE6DFCC));
        engine::Text* name = look::KeyLabel(t, "Mark", keys[row], 17, look::kInk, {0.0f, 1.0f},
                                            {118, 50}, {14, y}, !trap);
        name->alignment = engine::TextAnchor::MiddleLeft;
        std::array<engine::Text*, 2> cells{};
        for (int lane = 0; lane < 2; ++lane) {
            // Cell 0 is the player and cell 1 the opponent. The x comes to 130 and 130 + 132 =
            // 262, the same as the two column headings above, so headings and cells must be moved
            // together. The dashes stay until a figure is written.
            cells[static_cast<std::size_t>(lane)] =
                look::Label(t, lane == 0 ? "Player" : "Opponent", "--", trap ? 14 : 21,
                            lane == 0 ? look::kInk : look::kInkDim, {0.0f, 1.0f}, {130, 50},
                            {130.0f + 132.0f * static_cast<float>(lane), y}, !trap);
        }
        panel.rows.push_back(cells);
    }
    look::Panel(t, "Rule", {0.5f, 0.0f}, {360, 2}, {0, 78}, look::kInk);
    panel.margin =
        look::Label(t, "Margin", "", 20, look::kInk, {0.5f, 0.0f}, {380, 34}, {0, 42}, true);
    panel.footer = look::KeyLabel(t, "Footer", "strip.slip.footer", 14, look::kInkDim, {0.5f, 0.0f},
                                  {380, 20}, {0, 10});
    // A challenge's verdict in two lines, where the footer was.
    panel.challenge =
        look::Label(t, "Challenge", "", 14, look::kInk, {0.5f, 0.0f}, {380, 38}, {0, 4});
    // Starts hidden because it shares the footer's place: 38 high from 4, it covers the footer's
    // 10 to 30. Whoever shows one has to hide the other.
    panel.challenge->gameObject()->SetActive(false);
}

// Builds the frame, legend and axis names around an empty plot. The curves themselves go into the
// raw image kept as panel.chart, and texts that belong to the curves go under chartLabels, a rect
// of the same size laid on the plot.
void BuildChart(Transform* card, SlipPanel& panel) {
    engine::Image* frame =
        look::Panel(card, "Chart", {1.0f, 0.5f}, {760, 600}, {-24, 0}, look::kPanel);
    Transform* f = frame->transform();
    look::KeyLabel(f, "Title", "strip.chart.title", 24, look::kText, {0.0f, 1.0f}, {300, 34},
                   {24, -14}, true)
        ->alignment = engine::TextAnchor::MiddleLeft;
    // The legend: every cue by colour and by shape or word.
    struct Entry {
        const char* key;
        engine::Color colour;
    };
    const Entry legend[] = {
        {"strip.chart.rpm", look::kAccent},         {"strip.chart.speed", look::kText},
        {"strip.chart.rival", look::Hex(0x7F8BA3)}, {"strip.chart.band", look::kGo},
        {"strip.chart.perfect", look::kGo},         {"strip.chart.early", look::kLate},
        {"strip.chart.late", look::kStop},          {"strip.chart.nitroKey", look::kNitro}};
    for (int i = 0; i < 8; ++i) {
        const float x = 24.0f + 180.0f * static_cast<float>(i % 4);
        const float y = -54.0f - 24.0f * static_cast<float>(i / 4);
        engine::Text* l = look::KeyLabel(f, "Legend", legend[i].key, 14, legend[i].colour,
                                         {0.0f, 1.0f}, {176, 22}, {x, y});
        l->alignment = engine::TextAnchor::MiddleLeft;
    }
    RectTransform* plot = content::CreateRect("Plot", f, {0.5f, 0.0f}, {640, 390}, {0, 70});
    panel.chart = plot->gameObject()->AddComponent<engine::RawImage>();
    // The plot is only a picture, so it is kept from catching clicks and touches.
    panel.chart->raycastTarget = false;
    panel.chartLabels =
        content::CreateRect("Labels", plot->transform(), {0.5f, 0.5f}, {640, 390})->transform();
    // The plot's top edge lies at 70 + 390 = 460, so both axis names at 470 stand just over it,
    // the revs on the left and the speed unit on the right.
    look::KeyLabel(f, "RevsAxis", "strip.chart.rpmAxis", 14, look::kAccent, {0.0f, 0.0f}, {120, 20},
                   {6, 470});
    look::Label(f, "SpeedAxis", figures::SpeedUnitName(), 14, look::kText, {1.0f, 0.0f}, {120, 20},
                {-6, 470});
}

// Splits the slip in two: the way in, a button and a best run label on the result panel, and the
// overlay on the canvas root. The SlipPanel component sits on a holder that is left active, and
// only the overlay below it is switched off, so the component does not go inactive with what it
// shows.
void BuildSlip(GameObject* resultPanel) {
    Transform* canvas = RootOf(resultPanel->transform());
    Transform* panelT = resultPanel->transform();

    RectTransform* holder = content::CreateStretchedRect("TimeSlip", canvas);
    auto* slip = holder->gameObject()->AddComponent<SlipPanel>();

    // Its words are set when the run is booked: the time goes with them.
    engine::Text* best = look::Label(panelT, "NewBest", "", 20, look::kAccent, {0.0f, 1.0f},
                                     {380, 48}, {20, -18}, true);
    best->alignment = engine::TextAnchor::MiddleLeft;
    best->gameObject()->SetActive(false);
    slip->newBest = best;
    engine::Button* open = look::Button(panelT, "SlipButton", "strip.slip.button", {1.0f, 1.0f},
                                        {190, 80}, {-20, -18}, look::kRaised, look::kText, 18);
    open->onClick.Subscribe([ref = engine::Ref<SlipPanel>(slip)] {
        if (ref) ref->Open();
    });
    // Hidden at first, with the object handed to the panel, which decides when there is a slip to
    // open.
    open->gameObject()->SetActive(false);
    slip->openButton = open->gameObject();

    RectTransform* overlay = content::CreateStretchedRect("SlipOverlay", holder->transform());
    content::AddImage(overlay, look::Hex(0x05070B, 0.86f));
    // The width is the sum of what it holds: 24 margin, 400 ticket, 24 gap, 760 chart and 24
    // margin make 1232. Widening either part means widening the card.
    RectTransform* card =
        content::CreateRect("SlipCard", overlay->transform(), {0.5f, 0.5f}, {1232, 660});
    BuildTicket(card->transform(), *slip);
    BuildChart(card->transform(), *slip);
    engine::Button* close =
        look::Button(overlay->transform(), "SlipClose", "strip.slip.close", {1.0f, 1.0f}, {150, 80},
                     {-24, -24}, look::kAccent, look::kGround, 18);
    close->onClick.Subscribe([ref = engine::Ref<SlipPanel>(slip)] {
        if (ref) ref->Close();
    });
    // Hidden last, once ticket, chart and close button are in place; from here the panel shows it
    // through slip->overlay.
    overlay->gameObject()->SetActive(false);
    slip->overlay = overlay->gameObject();
}

// ---------------------------------------------------------------- menu

void BuildOddsLines() {
    // One worker serves all the lines, and each line gets a pointer to it, so the odds work is not
    // set up once per panel.
    auto* worker = GameObject::Create("OddsWorker")->AddComponent<OddsWorker>();
    for (const content::OfferedSlot& bottom : content::SlotsOf(SceneSlot::RaceChoice)) {
        // Beside the panel's start button, outside the panel, level with it.
        engine::Button* ghost =
            look::Button(bottom.at, "RaceYourBest", "strip.best.race", {0.0f, 0.0f}, {220, 80},
                         {-240, 20}, look::kRaised, look::kText, 18);
        // The call loads the track itself when it succeeds. On failure it returns the reason,
        // which goes to the log only: the menu stays as it was and the player sees no message.
        ghost->onClick.Subscribe([] {
            if (const std::string why = StartGhostRace(); !why.empty())
                engine::Log::Info("RUNS: " + why);
        });
        RectTransform* rect =
            content::CreateRect("OddsLine", bottom.at, {0.5f, 1.0f}, {340, 58}, {0, -280});
        engine::Text* text = content::AddText(rect, "", 14, look::kText);
        text->alignment = engine::TextAnchor::UpperLeft;
        text->lineSpacing = 0.95f;
        text->raycastTarget = false;
        auto* line = rect->gameObject()->AddComponent<OddsLine>();
        line->label = text;
        // The line needs both its label and the shared worker; they are set here, inside the
        // construction bracket that ExtendMenuScene opens.
        line->worker = worker;
    }
}

// A page over the menu: a dimmed screen and a card with its title and a
// back button that closes it. Hidden until opened.
struct Page {
    // The holder is the object to switch on and off; the card is the parent for whatever a
    // particular page adds.
    GameObject* holder = nullptr;
    Transform* card = nullptr;
};

constexpr float kPageWidth = 1000.0f;
// Leaves 30 on each side of the card, the same 30 that rows and texts use as their left offset.
constexpr float kPageInner = kPageWidth - 60.0f;
constexpr float kRowStep = 84.0f;  // rows a thumb can hit on a phone
// Rows start at -124, -208, -292 and -376, so the fourth, 80 high, ends at -456. The message line
// begins at 660 - 190 = 470 below the top, so four rows are all that fit: a fifth would run into
// it.
constexpr float kFirstRow = -124.0f;

// Makes the shared frame of the export and challenge pages and returns it already hidden; the
// caller fills the card and shows the holder later. The back button sits at x = 290, which leaves
// room at -290 and 0 for two more buttons 260 wide, with 30 between neighbours.
Page BuildPage(Transform* canvas, const std::string& name, const char* titleKey,
               const char* whereKey) {
    RectTransform* holder = content::CreateStretchedRect(name, canvas);
    content::AddImage(holder, look::Hex(0x05070B, 0.8f));
    engine::Image* card = look::Panel(holder->transform(), name + "Card", {0.5f, 0.5f},
                                      {kPageWidth, 660}, {}, look::kPanel);
    Transform* c = card->transform();
    look::KeyLabel(c, "Title", titleKey, 30, look::kText, {0.5f, 1.0f}, {kPageInner, 44}, {0, -18},
                   true);
    look::KeyLabel(c, "Where", whereKey, 16, look::kTextDim, {0.0f, 1.0f}, {kPageInner, 24},
                   {30, -66})
        ->alignment = engine::TextAnchor::MiddleLeft;
    engine::Button* back = look::Button(c, name + "Back", "strip.challenge.back", {0.5f, 0.0f},
                                        {260, 80}, {290, 24}, look::kRaised, look::kText, 20);
    back->onClick.Subscribe([ref = engine::Ref<GameObject>(holder->gameObject())] {
        if (ref) ref->SetActive(false);
    });
    holder->gameObject()->SetActive(false);
    return {holder->gameObject(), c};
}

engine::Text* FolderLine(Transform* card) {
    engine::Text* folder = look::Label(card, "Folder", "", 16, look::kText, {0.0f, 1.0f},
                                       {kPageInner, 24}, {30, -90}, true);
    folder->alignment = engine::TextAnchor::MiddleLeft;
    return folder;
}

// What the page says under its rows: the verdict or where a file went.
engine::Text* SayLine(Transform* card) {
    engine::Text* say = look::Label(card, "Message", "", 18, look::kTextDim, {0.0f, 0.0f},
                                    {kPageInner, 76}, {30, 114}, true);
    say->alignment = engine::TextAnchor::UpperLeft;
    return say;
}

// Lies exactly where the first row starts, so the page has to show either its rows or this line,
// not both.
engine::Text* EmptyLine(Transform* card, const char* key) {
    engine::Text* empty = look::KeyLabel(card, "Empty", key, 18, look::kTextDim, {0.0f, 1.0f},
                                         {kPageInner, 80}, {30, kFirstRow});
    empty->alignment = engine::TextAnchor::MiddleLeft;
    return empty;
}

// The bests to export, one row and button each.
GameObject* BuildExportPage(Transform* canvas) {
    const Page page = BuildPage(canvas, "ExportPage", "strip.export.title", "strip.export.where");
    auto* exports = page.holder->AddComponent<ExportPage>();
    exports->folder = FolderLine(page.card);
    // One row per race scene, in the order of kRaceScenes. The index captured by the button is
    // what Export receives, so exports->rows must be filled in this same order.
    for (std::size_t i = 0; i < std::size(kRaceScenes); ++i) {
        const std::string n = std::to_string(i + 1);
        engine::Image* line =
            look::Panel(page.card, "Best" + n, {0.0f, 1.0f}, {kPageInner, 80},
                        {30, kFirstRow - kRowStep * static_cast<float>(i)}, look::kRaised);
        // The label runs from 16 to 16 + 680 = 696 and the button on the right begins at 940 - 240
        // = 700, so a long run name has to fit in the label or it meets the button.
        engine::Text* label = look::Label(line->transform(), "Run", "", 18, look::kText,
                                          {0.0f, 0.5f}, {kPageInner - 260, 80}, {16, 0});
        label->alignment = engine::TextAnchor::MiddleLeft;
        engine::Button* out =
            look::Button(line->transform(), "Export", "strip.export.button", {1.0f, 0.5f},
                         {240, 80}, {}, look::kAccent, look::kGround, 18);
        out->onClick.Subscribe([ref = engine::Ref<ExportPage>(exports), i] {
            if (ref) ref->Export(i);
        });
        exports->rows.push_back({label, line->gameObject(), {}});
    }
    exports->empty = EmptyLine(page.card, "strip.best.none");
    exports->message = SayLine(page.card);
    return page.holder;
}

// The challenges page: the run files a friend sent, to check and race.
GameObject* BuildChallengePage(Transform* canvas) {
    const Page page =
        BuildPage(canvas, "ChallengePage", "strip.challenge.title", "strip.challenge.where");
    auto* challenges = page.holder->AddComponent<ChallengePage>();
    challenges->folder = FolderLine(page.card);
    // The number of rows is fixed, whatever the number of files. Buttons pass their row, 0 to 3,
    // and not a file, so the page itself has to keep track of which file each row stands for.
    constexpr std::size_t kRows = 4;
    for (std::size_t i = 0; i < kRows; ++i) {
        engine::Image* face =
            look::Panel(page.card, "File" + std::to_string(i + 1), {0.0f, 1.0f}, {kPageInner, 80},
                        {30, kFirstRow - kRowStep * static_cast<float>(i)}, look::kRaised);
        // Here the whole row is the button, unlike the export page, where a row carries a separate
        // one. The face is kept with the label in rows, so the page can reach both.
        auto* button = face->gameObject()->AddComponent<engine::Button>();
        engine::Text* label = look::Label(face->transform(), "Name", "", 18, look::kText,
                                          {0.0f, 0.5f}, {kPageInner - 32, 80}, {16, 0});
        label->alignment = engine::TextAnchor::MiddleLeft;
        button->onClick.Subscribe([ref = engine::Ref<ChallengePage>(challenges), i] {
            if (ref) ref->Choose(i);
        });
        challenges->rows.push_back({label, face});
    }
    challenges->empty = EmptyLine(page.card, "strip.challenge.empty");
    challenges->verdict = SayLine(page.card);
    engine::Button* race =
        look::Button(page.card, "RaceChallenge", "strip.challenge.race", {0.5f, 0.0f}, {260, 80},
                     {-290, 24}, look::kAccent, look::kGround, 20);
    race->onClick.Subscribe([ref = engine::Ref<ChallengePage>(challenges)] {
        // The race is started by the condition itself: Race() does the work and its result only
        // decides whether a line is logged.
        if (ref && !ref->Race()) engine::Log::Info("RUNS: no accepted challenge to race");
    });
    challenges->raceButton = race->gameObject();
    engine::Button* more =
        look::Button(page.card, "MoreFiles", "strip.challenge.more", {0.5f, 0.0f}, {260, 80},
                     {0, 24}, look::kRaised, look::kText, 20);
    more->onClick.Subscribe([ref = engine::Ref<ChallengePage>(challenges)] {
        if (ref) ref->More();
    });
    challenges->moreButton = more->gameObject();
    return page.holder;
}

// Puts the bests card in the garage and builds the two pages it leads to. A menu without a garage
// slot gets neither the card nor the pages, since nothing else here opens them.
void BuildBestsCard() {
    Transform* garage = FirstSlot(SceneSlot::Garage);
    if (!garage) return;
    // Under the top strip, level with the garage's back button.
    engine::Image* card = look::Panel(garage, "PersonalBests", {1.0f, 1.0f}, {440, 230},
                                      {-24, -128}, look::Hex(0x151B26, 0.92f));
    Transform* c = card->transform();
    look::KeyLabel(c, "Title", "strip.best.title", 16, look::kAccent, {0.0f, 1.0f}, {400, 24},
                   {16, -10}, true)
        ->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* body =
        look::Label(c, "Body", "", 15, look::kText, {0.0f, 1.0f}, {408, 86}, {16, -38});
    body->alignment = engine::TextAnchor::UpperLeft;
    auto* bests = card->gameObject()->AddComponent<BestsCard>();
    bests->body = body;
    const std::pair<const char*, const char*> ways[] = {
        {"ExportButton", "strip.export.open"}, {"ChallengesButton", "strip.challenge.open"}};
    // Built on the canvas root and not inside the card, so they cover the whole menu. Their order
    // must match the names in ways, because button i opens page i.
    GameObject* pages[] = {BuildExportPage(RootOf(garage)), BuildChallengePage(RootOf(garage))};
    for (int i = 0; i < 2; ++i) {
        // The buttons stand at x = 16 and 16 + 208 = 224; the second ends at 424, which leaves the
        // same 16 margin inside the card's 440.
        engine::Button* open = look::Button(c, ways[i].first, ways[i].second, {0.0f, 0.0f},
                                            {200, 80}, {16.0f + 208.0f * static_cast<float>(i), 12},
                                            look::kRaised, look::kText, 16);
        open->onClick.Subscribe([ref = engine::Ref<GameObject>(pages[i])] {
            if (ref) ref->SetActive(true);
        });
    }
}

// Builds the key binding page from ControlBindings: a row per action in kOrder and a column per
// slot, each cell a button to listen for a key and a smaller one to clear it. The page stays
// hidden until the button put on the settings card opens it.
void BuildControlsPage() {
    Transform* settingsCard = FirstSlot(SceneSlot::Settings);
    if (!settingsCard) return;
    Transform* canvas = RootOf(settingsCard);

    RectTransform* holder = content::CreateStretchedRect("ControlsPage", canvas);
    content::AddImage(holder, look::Hex(0x05070B, 0.8f));
    auto* page = holder->gameObject()->AddComponent<ControlsPage>();
    // The action's name, its two keys, then a column for the controller
    // button, set a little apart.
    constexpr float kNameX = 36.0f;
    constexpr float kFaceWidth = 156.0f;
    constexpr float kClearWidth = 36.0f;
    // A column is the key face, a gap of 4, the clear button and 18 of space: 156 + 4 + 36 + 18 =
    // 214.
    constexpr float kSlotStep = kFaceWidth + 4.0f + kClearWidth + 18.0f;
    constexpr float kFirstSlotX = 226.0f;
    constexpr float kPadGap = 22.0f;
    // Left edge of a slot's column. With two key slots and the controller as the third, the
    // columns start at 226, 440 and 226 + 428 + 22 = 676. Headings, rule, cells and card width all
    // go through this, so changing a constant moves them together.
    auto slotX = [&](int s) {
        return kFirstSlotX + kSlotStep * static_cast<float>(s) +
               (s == ControlBindings::kPadSlot ? kPadGap : 0.0f);
    };
    const float cardWidth =
        slotX(ControlBindings::kPadSlot) + kFaceWidth + 4.0f + kClearWidth + 36.0f;
    engine::Image* card = look::Panel(holder->transform(), "ControlsCard", {0.5f, 0.5f},
                                      {cardWidth, 600}, {}, look::kPanel);
    Transform* c = card->transform();
    look::KeyLabel(c, "Title", "strip.controls.title", 32, look::kText, {0.5f, 1.0f}, {600, 44},
                   {0, -20}, true);
    // Spans from the first key column to the end of the last clear button: 440 + 196 - 226 = 410
    // with two key slots.
    const float keysWidth =
        slotX(ControlBindings::kKeySlots - 1) + kFaceWidth + 4.0f + kClearWidth - kFirstSlotX;
    look::KeyLabel(c, "KeysHeading", "strip.controls.keys", 14, look::kTextDim, {0.0f, 1.0f},
                   {keysWidth, 20}, {kFirstSlotX, -76}, true);
    look::KeyLabel(c, "PadHeading", "strip.controls.pad", 14, look::kTextDim, {0.0f, 1.0f},
                   {kFaceWidth + 4.0f + kClearWidth, 20}, {slotX(ControlBindings::kPadSlot), -76},
                   true);
    // Stands midway in the gap between keys and controller: the last clear button ends at 636 and
    // the next column starts at 676, and the rule, 2 wide, starts at 676 - 11 - 10 = 655. Its
    // height is written for six rows of 58 less the last gap of 10, so it does not follow a longer
    // kOrder by itself.
    look::Panel(c, "PadRule", {0.0f, 1.0f}, {2, 6 * 58 - 10},
                {slotX(ControlBindings::kPadSlot) - kPadGap * 0.5f - 10.0f, -102},
                look::Hex(0x2A3344));
    int row = 0;
    for (RaceControl action : ControlBindings::kOrder) {
        const float y = -102.0f - 58.0f * static_cast<float>(row++);
        // The text key is put together from the action's name, so each action in kOrder needs its
        // own entry under strip.action.
        engine::Text* name =
            look::KeyLabel(c, std::string("Action") + ActionName(action),
                           std::string("strip.action.") + ActionName(action), 20, look::kText,
                           {0.0f, 1.0f}, {kFirstSlotX - kNameX - 8, 48}, {kNameX, y}, true);
        name->alignment = engine::TextAnchor::MiddleLeft;
        for (int s = 0; s < ControlBindings::kSlots; ++s) {
            const float x = slotX(s);
            const std::string id = std::string(ActionName(action)) + std::to_string(s + 1);
            engine::Image* face =
                look::Panel(c, "Bind" + id, {0.0f, 1.0f}, {kFaceWidth, 48}, {x, y}, look::kRaised);
            auto* button = face->gameObject()->AddComponent<engine::Button>();
            engine::Text* label = look::Label(face->transform(), "Key", "", 18, look::kText,
                                              {0.5f, 0.5f}, {kFaceWidth, 48}, {}, true);
            // The action and slot are captured by value, because the loop variables are long gone
            // when the button is pressed.
            button->onClick.Subscribe([ref = engine::Ref<ControlsPage>(page), action, s] {
                if (ref) ref->Listen(action, s);
            });
            engine::Button* clear = look::Button(
                c, "Clear" + id, "strip.controls.clear", {0.0f, 1.0f}, {kClearWidth, 48},
                {x + kFaceWidth + 4.0f, y}, look::kRaised, look::kTextDim, 18);
            clear->onClick.Subscribe([ref = engine::Ref<ControlsPage>(page), action, s] {
                if (ref) ref->ClearSlot(action, s);
            });
            // Each entry carries its action and slot along with its label and face, so the page
            // can find a cell without relying on the order of the list.
            page->slots.push_back({action, s, label, face});
        }
    }
    page->message =
        look::Label(c, "Message", "", 15, look::kTextDim, {0.5f, 0.0f}, {640, 24}, {0, 96});
    engine::Button* restore =
        look::Button(c, "RestoreDefaults", "strip.controls.defaults", {0.5f, 0.0f}, {260, 52},
                     {-150, 26}, look::kRaised, look::kText, 18);
    restore->onClick.Subscribe([ref = engine::Ref<ControlsPage>(page)] {
        if (ref) ref->RestoreDefaults();
    });
    engine::Button* done = look::Button(c, "ControlsDone", "strip.controls.done", {0.5f, 0.0f},
                                        {260, 52}, {150, 26}, look::kAccent, look::kGround, 20);
    // Only hides the page. It applies and undoes nothing, so leaving by this button is no way to
    // cancel a change.
    done->onClick.Subscribe([ref = engine::Ref<GameObject>(holder->gameObject())] {
        if (ref) ref->SetActive(false);
    });
    holder->gameObject()->SetActive(false);

    engine::Button* open =
        look::Button(settingsCard, "ControlsButton", "strip.controls.open", {0.5f, 1.0f}, {200, 80},
                     {-110, -334}, look::kRaised, look::kText, 20);
    open->onClick.Subscribe([ref = engine::Ref<GameObject>(holder->gameObject())] {
        if (ref) ref->SetActive(true);
    });
}

// ---------------------------------------------------------------- dyno

// Under the car on the stand, between the part tiles and the card.
void BuildWorkshopDyno() {
    Transform* root = FirstSlot(SceneSlot::Workshop);
    // The manager is looked for on the slot's own object. Without the slot or the manager the dyno
    // is left out, since its component works from the workshop pointer.
    auto* workshop = root ? root->gameObject()->GetComponent<WorkshopManager>() : nullptr;
    if (!workshop) return;
    const Vector2 size{384, 240};
    engine::Image* panel =
        look::Panel(root, "Dyno", {0.5f, 0.0f}, size, {20, 24}, look::Hex(0x151B26, 0.94f));
    auto* dyno = panel->gameObject()->AddComponent<WorkshopDyno>();
    dyno->workshop = workshop;
    dyno->chart = BuildDynoChart(panel->transform(), "chart", "dyno.title", {0.5f, 0.5f},
                                 {size.x - 20, size.y - 18}, {});
}

// One page over the whole menu with the two cars side by side; a button
// beside each chapter's race card opens it.
void BuildRaceDyno() {
    // All race panels share one page, hung on the root above the first slot. The component sits on
    // the outer holder, which stays active, while the inner page is what gets hidden; this way it
    // can still be found and opened while nothing shows.
    const std::vector<content::OfferedSlot> slots = content::SlotsOf(SceneSlot::RaceChoice);
    if (slots.empty()) return;
    Transform* canvas = RootOf(slots.front().at);
    RectTransform* holder = content::CreateStretchedRect("RaceDyno", canvas);
    auto* dyno = holder->gameObject()->AddComponent<RaceDynoPage>();
    RectTransform* page = content::CreateStretchedRect("page", holder->transform());
    content::AddImage(page, look::Hex(0x05070B, 0.88f));
    engine::Image* card = look::Panel(page->transform(), "DynoCard", {0.5f, 0.5f}, {1232, 600},
                                      {0, -40}, look::kPanel);
    Transform* c = card->transform();
    look::KeyLabel(c, "Title", "dyno.page", 32, look::kText, {0.0f, 1.0f}, {900, 48}, {24, -20},
                   true)
        ->alignment = engine::TextAnchor::MiddleLeft;
    engine::Button* close = look::Button(c, "DynoClose", "dyno.close", {1.0f, 1.0f}, {180, 80},
                                         {-24, -12}, look::kAccent, look::kGround, 22);
    close->onClick.Subscribe([ref = engine::Ref<RaceDynoPage>(dyno)] {
        if (ref) ref->Close();
    });
    // Two charts fill the card: 24 + 580 + 24 + 580 + 24 = 1232, the card's width.
    const Vector2 chartSize{580, 480};
    dyno->player = BuildDynoChart(c, "player", "", {0.0f, 0.0f}, chartSize, {24, 20});
    dyno->opponent = BuildDynoChart(c, "opponent", "", {1.0f, 0.0f}, chartSize, {-24, 20});
    dyno->page = page->gameObject();
    page->gameObject()->SetActive(false);
    for (const content::OfferedSlot& bottom : slots) {
        // Beside the race card's top, clear of the car on the stand.
        engine::Button* open = look::Button(bottom.at, "DynoButton", "dyno.open", {0.0f, 1.0f},
                                            {180, 80}, {-200, 0}, look::kRaised, look::kText, 20);
        open->onClick.Subscribe([ref = engine::Ref<RaceDynoPage>(dyno)] {
            // Open() runs as part of the test and shows the page when it can; false means there
            // was no race to compare cars for, and the click leaves only a log line.
            if (ref && !ref->Open()) engine::Log::Info("DYNO: no career race chosen");
        });
    }
}

// ---------------------------------------------------------------- driver

json DynoJson(const DynoChart& chart) {
    // Turns a chart into JSON from the curves it holds, not from the picture, so a script gets the
    // plotted numbers themselves. A list of pairs that each start with a string becomes a JSON
    // object, which is why the points can be written as nested braces.
    json lines = json::array();
    for (const DynoLine& line : chart.Lines()) {
        json points = json::array();
        for (const DynoPoint& p : line.curves.points)
            points.push_back({{"rpm", p.rpm}, {"torque", p.torque}, {"power", p.power}});
        lines.push_back({{"caption", line.caption},
                         {"car", line.curves.car},
                         {"maxRPM", line.curves.maxRPM},
                         {"peakPower", line.curves.PeakPower()},
                         {"peakTorque", line.curves.PeakTorque()},
                         {"points", std::move(points)}});
    }
    return {{"path", engine::PathOf(*chart.gameObject())},
            {"title", chart.title ? json(chart.title->text) : json(nullptr)},
            {"lines", std::move(lines)}};
}

// With no argument it only reports; with open or close it first changes the page and then reports,
// so the answer already shows the effect. Having no page in the scene is a failure only when an
// argument was given.
engine::CommandResult Dyno(engine::ScriptDriver&, const engine::ScriptDriver::Args& a) {
    if (a.size() > 1 || (a.size() == 1 && a[0] != "open" && a[0] != "close"))
        return engine::CommandResult::Fail("usage: dyno [open|close]");
    if (a.size() == 1) {
        RaceDynoPage* page = engine::FindObjectOfType<RaceDynoPage>(true);
        if (!page) return engine::CommandResult::Fail("no race panel dyno in this scene");
        if (a[0] == "close") {
            page->Close();
        } else if (!page->Open()) {
            return engine::CommandResult::Fail("no career race chosen for the menu car");
        }
    }
    // The charts on screen, each with the lines it plotted.
    json charts = json::array();
    for (DynoChart* chart : engine::FindObjectsOfType<DynoChart>()) {
        // Charts under a hidden page are left out. Any visible chart counts, whether it belongs to
        // the race page or the workshop, and an empty list is still a success.
        if (chart->gameObject()->activeInHierarchy()) charts.push_back(DynoJson(*chart));
    }
    return engine::CommandResult::Ok({{"charts", std::move(charts)}});
}

// The opponent's time is null when it did not finish, and so is the margin when Margin() has no
// value. The player's time is written either way, so a reader has to look at playerFinished beside
// it.
json OutcomeJson(const OddsOutcome& o) {
    const std::optional<float> margin = o.Margin();
    return {{"strategy", o.strategy},
            {"wins", o.Wins()},
            {"playerFinished", o.playerFinished},
            {"opponentFinished", o.opponentFinished},
            {"playerTime", o.playerTime},
            {"opponentTime", o.opponentFinished ? json(o.opponentTime) : json(nullptr)},
            {"margin", margin ? json(*margin) : json(nullptr)}};
}

// Works out the odds anew with its own simulation and does not wait for the menu's worker. "shown"
// is therefore present only if a line on the panel is ready, while the outcomes are there each
// time the command succeeds. With several ready lines the last one found is kept.
engine::CommandResult Odds(engine::ScriptDriver&, const engine::ScriptDriver::Args& a) {
    if (!a.empty()) return engine::CommandResult::Fail("usage: odds");
    json out;
    if (OddsWorker::RaceKey().empty())
        return engine::CommandResult::Fail("no career race chosen for the menu car");
    // What the race panel shows, when it has worked it out.
    for (OddsLine* line : engine::FindObjectsOfType<OddsLine>()) {
        if (line->Ready() && line->label) out["shown"] = line->label->text;
    }
    std::string car = ZK_GameData::MenuCarId();
    bool nitro = false;
    if (ZK_CarTemplate* t = ZK_PlayerData::Instance().GetCarTemplate(car)) {
        // The template's own id replaces the menu's id for the simulation and the answer. If there
        // is no template, the menu's id is used as it is and the car counts as having no nitro.
        car = t->Id();
        const CarPart* part = t->FindPart(CarPart::PartType::Nitro);
        // A nitro part counts as fitted from level 0 upwards: level 0 gives true, while -1 or no
        // part at all gives false. This settles which strategies are simulated.
        nitro = part && part->upgradeLevel >= 0;
    }
    OddsSimulation sim;
    sim.Begin(car, OddsSimulation::ShownStrategies(nitro));
    json outcomes = json::array();
    for (const OddsOutcome& o : sim.RunAll()) outcomes.push_back(OutcomeJson(o));
    out["car"] = car;
    out["outcomes"] = std::move(outcomes);
    return engine::CommandResult::Ok(std::move(out));
}

engine::CommandResult Records(engine::ScriptDriver&, const engine::ScriptDriver::Args& a) {
    if (!a.empty()) return engine::CommandResult::Fail("usage: records");
    RecordsBook& book = RecordsBook::Instance();
    // The book's own JSON is taken as the base, and the file's path and whether it can be written
    // are added beside it.
    json out = book.ToJson();
    out["path"] = book.Path();
    out["writable"] = book.Writable();
    return engine::CommandResult::Ok(std::move(out));
}

}  // namespace

// Runs after the scene's own builder, since it looks up the slots and race controller that builder
// made. The stored bindings are applied before the labels are rewritten, and components get their
// fields right after AddComponent, so all of that is kept between BeginConstruction and
// EndConstruction.
void ExtendRaceScene() {
    ApplyStoredBindings();
    RelabelKeys();
    engine::World& world = engine::World::Current();
    world.BeginConstruction();
    GameObject::Create("RaceRecorder")->AddComponent<RaceRecorder>();
    const std::optional<PracticeSetup>& practice = ArmedPractice();
    // An armed setup alone is not enough: it takes effect only on the desert track. On any other
    // track the race is built as usual, with a run keeper and no practice strip.
    const bool practising =
        practice && engine::SceneManager::ActiveSceneName() == SceneName(ZK_Scene::ZK_DesertTrack);
    if (practising) {
        // A practice run is no race to replay or send: it keeps no run file.
        if (ZK_GamePlayController* race = ZK_GamePlayController::Instance())
            race->trainingRace = true;
        GameObject::Create("PracticeStrip")->AddComponent<PracticeStrip>()->setup = *practice;
        BuildPracticeRace();
    } else {
        GameObject::Create("RunKeeper")->AddComponent<RunKeeper>();
    }
    // Taken before the track is compared, and taking it uses it up. A ghost meant for another
    // track is dropped here and does not wait for a later race.
    if (std::optional<GhostRun> ghost = TakeGhostRun()) {
        ZK_GamePlayController* race = ZK_GamePlayController::Instance();
        if (ghost->run.track == engine::SceneManager::ActiveSceneName() && race) {
            // Books nothing in the career, as a training race.
            race->trainingRace = true;
            auto* racer = GameObject::Create("GhostRacer")->AddComponent<GhostRacer>();
            // The run is moved out only now, after its track has been compared above; the two
            // flags are separate members and can still be read from the ghost afterwards.
            racer->run = std::move(ghost->run);
            racer->challenge = ghost->challenge;
            racer->otherVersion = ghost->otherVersion;
            // The top bar was built for the career race the panel had chosen;
            // the lane beside the player holds the ghost instead.
            if (GameObject* label = GameObject::Find("RaceCanvas/TopPanel/Opponent")) {
                if (auto* text = label->GetComponent<engine::Text>())
                    text->text = XLocalization::Get(
                        ghost->challenge ? "strip.ghost.challengeCaption" : "strip.ghost.caption");
            }
        }
    }
    // The slip hangs on the result panel, so a race scene that offers none simply has no slip.
    if (Transform* result = FirstSlot(SceneSlot::RaceResult)) BuildSlip(result->gameObject());
    world.EndConstruction();
}

void ExtendMenuScene() {
    engine::World& world = engine::World::Current();
    world.BeginConstruction();
    // Coming back to the menu ends an armed practice, so the next race is an ordinary one unless
    // practice is chosen again. It is done before the practice menu is built.
    DisarmPractice();
    BuildOddsLines();
    BuildBestsCard();
    BuildControlsPage();
    BuildWorkshopDyno();
    BuildRaceDyno();
    BuildPracticeMenu();
    world.EndConstruction();
}

// Adds the slip to a state object that the caller owns. Without a recorder, as outside a race, the
// object is left untouched and has no "slip" key.
void AddRaceState(json& out) {
    if (RaceRecorder* recorder = RaceRecorder::InScene())
        out["slip"] = ToJson(recorder->CurrentSlip());
}

// Replaces each registered builder with a wrapper under the same name, then adds the driver
// commands and the best run card. It must run only once: a second call would wrap the wrappers,
// and every panel would be built twice.
void Install() {
    for (const std::string& name : engine::SceneRegistry::Names()) {
        const engine::SceneRegistry::Builder* found = engine::SceneRegistry::Find(name);
        if (!found) continue;
        // Copied before Register puts the wrapper in its place. The wrapper keeps this copy by
        // value; if it looked the name up again when run, it would find itself and never end.
        engine::SceneRegistry::Builder original = *found;
        const bool menu = name == content::kMenuScene;
        engine::SceneRegistry::Register(name, [original, menu] {
            original();
            if (menu) {
                // The menu is known by its name, settled at registration. A race scene is known by
                // what it contains, so that test can only be made after the original builder has
                // run. Scenes that are neither get nothing added.
                ExtendMenuScene();
            } else if (engine::FindObjectOfType<ZK_GamePlayController>(true)) {
                ExtendRaceScene();
            }
        });
    }
    engine::ScriptDriver::RegisterCommand("odds", "odds", Odds);
    engine::ScriptDriver::RegisterCommand("records", "records", Records);
    engine::ScriptDriver::RegisterCommand("dyno", "dyno [open|close]", Dyno);
    RegisterPracticeCommand();
    InstallBestRunCard();
}

}  // namespace strip
