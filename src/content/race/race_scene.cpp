// A race scene as a player meets it: the track, the race controller, and
// the race screen laid out for 1280x720 (gas pedal bottom left, gears bottom
// right with the nitro above, restart top left, the top bar, the countdown
// in the middle) with the result screen over it.

#include <memory>
#include <string>
#include <string_view>

#include "app/startup_scene_loader.h"
#include "content/game_mixer.h"
#include "content/localization/localized_text.h"
#include "content/race/dashboard_ui.h"
#include "content/race/progress_strip_ui.h"
#include "content/race/race_scenes.h"
#include "content/race/race_visuals.h"
#include "content/scene_slots.h"
#include "content/sound_effects_race.h"
#include "content/ui_builder.h"
#include "data/data_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/dashboard_controller.h"
#include "presentation/game_top_panel_controller.h"
#include "presentation/game_ui_controller.h"
#include "presentation/launch_countdown_bar.h"
#include "presentation/nitro_availability.h"
#include "presentation/race_clock_label.h"
#include "presentation/race_key_bindings.h"
#include "presentation/win_screen.h"
#include "race/flow/count_down_timer.h"
#include "race/flow/game_play_controller.h"
#include "uikit/x_localization.h"

namespace content {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

using namespace palette;

// Canvas units between the controls and the screen's edges. Offsets of neighbouring tiles are sums
// that begin with this value and repeat the tile sizes as plain numbers, so resizing a tile means
// changing the sums that step past it.
constexpr float kMargin = 24.0f;
// The restart tile in the top-left corner; the controls hint keeps below it.
constexpr float kRestartHeight = 80.0f;
constexpr const char* kNitroClip = "Audio/Nitro";

// Text in a rectangle of its own under `parent`. The default anchor is the parent's centre and the
// default style is bold, so a plain label has to spell out the arguments up to the last one.
engine::Text* Label(RectTransform* parent, const std::string& name, const std::string& text,
                    int size, Color color, Vector2 anchor = {0.5f, 0.5f}, Vector2 box = {0, 0},
                    Vector2 offset = {}, bool bold = true) {
    // A zero width means no box was given, and the label takes the parent's own size. Height isn't
    // looked at, so a box such as {0, 40} is replaced whole.
    if (box.x == 0.0f) box = parent->sizeDelta();
    RectTransform* rect = CreateRect(name, parent->transform(), anchor, box, offset);
    engine::Text* label = AddText(rect, text, size, color);
    if (bold) label->fontStyle = engine::FontStyle::Bold;
    return label;
}

// A tile's key label, which the controls page rewrites to the keys in force.
void OfferKeys(engine::Text* label, RaceControl control) {
    // The slot's index is the numeric value of the enum, so the code that fills these slots must
    // number the controls in the same order.
    OfferSlot(*label->transform(), SceneSlot::RaceControlKeys, static_cast<std::int32_t>(control));
}

// A raised tile with a coloured edge along its bottom and its caption.
RectTransform* Tile(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                    Vector2 offset, Color edge, const std::string& caption, int captionSize) {
    // The size is used twice, for the tile and for the width of its edge, so the coloured strip
    // spans the full bottom whatever the tile's width. Callers add a key label and a handler
    // afterwards.
    RectTransform* rect = CreateRect(name, parent, anchor, size, offset);
    AddImage(rect, kRaised);
    AddImage(CreateRect("Edge", rect->transform(), {0.5f, 0.0f}, {size.x, 6}), edge)
        ->raycastTarget = false;
    // With no box passed, the caption covers the whole tile. It has to be the first text under the
    // tile: LocalizeCaption and the menu tile's recolouring find it by asking for the first text,
    // and a label added earlier would be translated or recoloured instead.
    Label(rect, "Caption", caption, captionSize, kText);
    return rect;
}

// The tile's caption follows the player's language.
void LocalizeCaption(RectTransform* tile, std::string_view key) {
    // Takes the first text found under the tile, so it relies on Tile having made the caption
    // before a "Keys" label exists.
    LocalizeText(tile->gameObject()->GetComponentInChildren<engine::Text>(), key);
}

engine::Button* ButtonOn(RectTransform* rect) {
    return rect->gameObject()->AddComponent<engine::Button>();
}

// ---------------------------------------------------------------- race screen

// A car without a nitro part: its gauge empty, its button faded, and a line
// above the button saying where nitro is sold.
void BuildNitroAvailability(Transform* canvas, RectTransform* tile, engine::Button* button,
                            ZK_GameUIController* ui) {
    // Runs after the nitro tile has been given its labels and button, because it collects what is
    // on the tile at this moment.
    auto* availability = tile->gameObject()->AddComponent<NitroAvailability>();
    availability->button = button;
    // The gauge belongs to the dashboard, which must already be stored in `ui` when the controls
    // are built. Without a dashboard the gauge stays unset and the rest still works on the button
    // and hint.
    if (ui->Dashboard) availability->gauge = ui->Dashboard->nitroFill;
    // Gathers the tile's graphics, the edge, caption and key label among them, so they can fade
    // together. A graphic added to the tile after this loop would keep its full colour.
    for (engine::Graphic* g : tile->gameObject()->GetComponentsInChildren<engine::Graphic>()) {
        availability->dimmed.emplace_back(g);
    }
    // The hint hangs on the canvas and not on the tile, so it isn't among the graphics that fade.
    // Its height is 24 + 190 + 16 + 100 + 8 = 338: the margin, the shift-up tile, a gap, the nitro
    // tile and a smaller gap.
    RectTransform* hint = CreateRect("NoNitroHint", canvas, {1, 0}, {480, 30},
                                     {-kMargin, kMargin + 190.0f + 16.0f + 100.0f + 8.0f});
    AddImage(hint, Hex(0x0B0F17, 0.78f))->raycastTarget = false;
    engine::Text* text = Label(hint, "Text", "", 16, kText, {0.5f, 0.5f}, {464, 30}, {}, false);
    text->alignment = engine::TextAnchor::MiddleRight;
    text->raycastTarget = false;
    // The label was made with an empty string; its words come from this key.
    LocalizeText(text, "race.no_nitro");
    availability->hint = hint->gameObject();
}

// Builds the five touch controls and wires them to `ui`. The gas pedal reports press and release
// separately, while the other four act on a click. `ui` must already hold the dashboard, since the
// nitro tile borrows its gauge.
void BuildControls(Transform* canvas, ZK_GameUIController* ui) {
    // The biggest control, where a left thumb or a resting mouse is.
    RectTransform* gas =
        Tile("Gas", canvas, {0, 0}, {240, 300}, {kMargin, kMargin}, kAccent, "GAS", 30);
    LocalizeCaption(gas, "race.gas");
    // Four bars across the lower part of the pedal, at heights 44, 66, 88 and 110. They let
    // presses through to the pedal's own image.
    for (int i = 0; i < 4; ++i) {
        AddImage(CreateRect("Tread", gas->transform(), {0.5f, 0.0f}, {170, 10},
                            {0, 44.0f + 22.0f * static_cast<float>(i)}),
                 kPanel)
            ->raycastTarget = false;
    }
    OfferKeys(
        Label(gas, "Keys", "SPACE / W", 16, kTextDim, {0.5f, 1.0f}, {200, 30}, {0, -14}, false),
        RaceControl::Gas);
    // A button reports a completed click, but the throttle has to know how long it is held, so the
    // pedal listens for pointer down and pointer up.
    auto* pedal = gas->gameObject()->AddComponent<engine::EventTrigger>();
    pedal->onPointerDown.Subscribe(
        [ui](const engine::PointerEventData&) { ui->ButtonGasPressed(); });
    // The counterpart of the press above; without it the controller would not hear from this pedal
    // that the gas was let go. Both handlers hold a bare pointer to `ui`, which sits on the canvas
    // that the pedal is under.
    pedal->onPointerUp.Subscribe(
        [ui](const engine::PointerEventData&) { ui->ButtonGasReleased(); });

    RectTransform* up =
        Tile("GearUp", canvas, {1, 0}, {210, 190}, {-kMargin, kMargin}, kGo, "▲\nSHIFT UP", 28);
    LocalizeCaption(up, "race.gear_up");
    OfferKeys(Label(up, "Keys", "E / UP", 16, kTextDim, {0.5f, 1.0f}, {200, 30}, {0, -10}, false),
              RaceControl::GearUp);
    ButtonOn(up)->onClick.Subscribe(ui, &ZK_GameUIController::ButtonGearUpHandler);

    // Left of the shift-up tile: -24 - 210 - 16 = -250, which is the margin, that tile's width and
    // a gap. It is smaller than its neighbour, 140 by 120 against 210 by 190.
    RectTransform* down = Tile("GearDown", canvas, {1, 0}, {140, 120},
                               {-kMargin - 210.0f - 16.0f, kMargin}, kTextDim, "▼\nDOWN", 22);
    LocalizeCaption(down, "race.gear_down");
    OfferKeys(
        Label(down, "Keys", "Q / DOWN", 14, kTextDim, {0.5f, 1.0f}, {130, 24}, {0, -6}, false),
        RaceControl::GearDown);
    ButtonOn(down)->onClick.Subscribe(ui, &ZK_GameUIController::ButtonGearDownHandler);

    // Directly above the shift-up tile and equally wide: 24 + 190 + 16 puts it 230 up from the
    // bottom.
    RectTransform* nitro = Tile("Nitro", canvas, {1, 0}, {210, 100},
                                {-kMargin, kMargin + 190.0f + 16.0f}, kNitro, "NITRO", 26);
    LocalizeCaption(nitro, "race.nitro");
    // Recolours the tile's own background; the edge is a child with its own image and keeps the
    // nitro colour.
    nitro->gameObject()->GetComponent<engine::Image>()->color = Hex(0x16384A);
    OfferKeys(
        Label(nitro, "Keys", "N / SHIFT", 14, kTextDim, {0.5f, 0.0f}, {200, 24}, {0, 10}, false),
        RaceControl::Nitro);
    engine::Button* nitroButton = ButtonOn(nitro);
    nitroButton->onClick.Subscribe(ui, &ZK_GameUIController::ButtonBoostHandler);
    // Kept after the label and the button, as it needs the button and gathers the finished tile's
    // graphics.
    BuildNitroAvailability(canvas, nitro, nitroButton, ui);

    // Uses the shared height constant because the controls hint computes its own position from it.
    RectTransform* restart = Tile("Restart", canvas, {0, 1}, {150, kRestartHeight},
                                  {kMargin, -kMargin}, kTextDim, "↻ RESTART", 20);
    LocalizeCaption(restart, "race.restart_tile");
    ButtonOn(restart)->onClick.Subscribe(ui, &ZK_GameUIController::ButtonRestartHandler);
}

// Read once when the race is built: the language cannot change during a race.
std::string OpponentCaption(bool training) {
    // May be null, which is why the pointer is tested before the race type is read.
    DataManager* data = DataManager::Instance;
    // Training comes before the null test, so a training race gets its own caption with or without
    // saved data, and whatever race type the data holds.
    if (training) return XLocalization::Get("race.training");
    if (!data) return XLocalization::Get("race.rival");
    // Boss and ranked races add a number to the translated word, so a current boss of 3 gives that
    // word, a space and "3". A type outside these cases drops to the general rival caption below.
    switch (data->raceType) {
        case DataManager::RaceType::Boss:
            return XLocalization::Get("race.boss") + " " + std::to_string(data->currentBoss);
        case DataManager::RaceType::Enemy:
            return XLocalization::Get("race.rank") + " " + std::to_string(data->currentRanking);
        case DataManager::RaceType::Tutorial:
            return XLocalization::Get("race.first_race");
    }
    return XLocalization::Get("race.rival");
}

// Returns the panel controller with its progress strip already connected. The clock is driven by a
// separate component on its own label, so the caller doesn't have to pass it on.
GameTopPanelController* BuildTopPanel(Transform* canvas, bool training) {
    RectTransform* bar = CreateRect("TopPanel", canvas, {0.5f, 1.0f}, {560, 64}, {0, -kMargin + 8});
    AddImage(bar, Hex(0x151B26, 0.92f))->raycastTarget = false;
    // The words sit a little high, leaving the bar's foot to the progress strip.
    LocalizeText(Label(bar, "You", "YOU", 22, kAccent, {0.0f, 0.5f}, {120, 64}, {18, 5}),
                 "race.you");
    // The caption arrives already translated, and may carry a number, so it is set as plain text
    // and not tied to a language key like the label on the left.
    Label(bar, "Opponent", OpponentCaption(training), 22, kTextDim, {1.0f, 0.5f}, {160, 64},
          {-18, 5});
    // Written by its own label in the game's one time format, not by the
    // race timer.
    engine::Text* time =
        Label(bar, "RaceClock", "0.000", 34, kText, {0.5f, 0.5f}, {220, 64}, {0, 5});
    time->gameObject()->AddComponent<RaceClockLabel>()->label = time;
    auto* panel = bar->gameObject()->AddComponent<GameTopPanelController>();
    // The controller is created first because the strip builder writes the track, dots and gap bar
    // straight into its fields.
    BuildProgressStrip(bar, panel);
    return panel;
}

// Over the countdown's number, a bar that runs out as the cars move.
void BuildLaunchBar(Transform* countdown) {
    RectTransform* track = CreateRect("LaunchBar", countdown, {0.5f, 1.0f}, {360, 14}, {0, 0});
    AddImage(track, kRaised)->raycastTarget = false;
    engine::Image* fill =
        AddImage(CreateRect("fill", track->transform(), {0.5f, 0.5f}, {360, 14}), kCaution);
    fill->raycastTarget = false;
    // Filled mode lets the bar shrink by its fill amount while its rectangle keeps the 360 width
    // of the track.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    auto* bar = track->gameObject()->AddComponent<LaunchCountdownBar>();
    bar->fill = fill;
    // Read from the timer's own start value, so lengthening the countdown lengthens the bar with
    // it.
    bar->seconds = static_cast<float>(CountDownTimer::kStartValue);
}

CountDownTimer* BuildCountdown(Transform* canvas) {
    RectTransform* rect = CreateRect("StartTimer", canvas, {0.5f, 0.5f}, {520, 300}, {0, 40});
    // Empty until the timer writes its number through `TimerFiled`.
    engine::Text* text = AddText(rect, "", 220, kText);
    text->fontStyle = engine::FontStyle::Bold;
    auto* timer = rect->gameObject()->AddComponent<CountDownTimer>();
    timer->TimerFiled = text;
    BuildLaunchBar(rect->transform());
    // Hidden once it is fully built. The launch bar is a child and disappears with it, and both
    // stay out of sight until this object is activated.
    rect->gameObject()->SetActive(false);
    return timer;
}

// Returns the whole card so that the caller can show or hide both lines at once. Its top offset is
// 24 + 80 + 8 = 112, just below the restart tile; the two would collide at 1120 wide if it sat in
// the same row.
engine::GameObject* BuildControlsHint(Transform* canvas) {
    // On a dark card of its own, so the lit windows behind never cut the words.
    RectTransform* rect = CreateRect("ControlsHint", canvas, {0.5f, 1.0f}, {1120, 62},
                                     {0, -kMargin - kRestartHeight - 8.0f});
    AddImage(rect, Hex(0x0B0F17, 0.78f))->raycastTarget = false;
    const char* lines[] = {
        "Hold GAS to rev and start  ·  shift up E / Up  ·  down Q / Down  ·  nitro N / Shift  ·  "
        "restart R",
        "Controller: right trigger gas  ·  A shift up  ·  B down  ·  X nitro  ·  or tap the "
        "controls"};
    // The lines sit at -6 and -32, one text height apart. The loop index also numbers the slot, so
    // the keyboard line is slot 0 and the controller line slot 1, and swapping the strings would
    // swap what the slots refer to.
    for (int i = 0; i < 2; ++i) {
        engine::Text* text = AddText(CreateRect("Line" + std::to_string(i), rect->transform(),
                                                {0.5f, 1.0f}, {1100, 26}, {0, -6.0f - 26.0f * i}),
                                     lines[i], 18, i == 0 ? kText : kTextDim);
        text->fontStyle = engine::FontStyle::Normal;
        text->raycastTarget = false;
        OfferSlot(*text->transform(), SceneSlot::RaceControlsHint, i);
    }
    return rect->gameObject();
}

// ---------------------------------------------------------------- result screen

std::shared_ptr<engine::Prefab> WinMarkerTemplate() {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "BossWin";
    // Builds one marker into the root it is handed. It captures nothing, so it can run long after
    // this function has returned.
    prefab->build = [](engine::GameObject& root) {
        auto* rect = root.AddComponent<RectTransform>();
        rect->SetSizeDelta({26, 26});
        root.AddComponent<engine::Image>()->color = kRaised;
        // An 18-unit square centred in a 26-unit one leaves a dark border of 4 all round.
        AddImage(CreateRect("Lit", root.transform(), {0.5f, 0.5f}, {18, 18}), kGo);
    };
    return prefab;
}

std::shared_ptr<engine::Prefab> RosterTemplate() {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "BossPortrait";
    // One roster entry, carrying both of its states: a "BEATEN" band and a "LOCKED" veil. Nothing
    // here hides either of them, so the choice is left to the code that creates the entries.
    prefab->build = [](engine::GameObject& root) {
        auto* rect = root.AddComponent<RectTransform>();
        rect->SetSizeDelta({96, 96});
        root.AddComponent<engine::Image>()->color = kText;
        RectTransform* beaten = CreateRect("Defeated", root.transform(), {0.5f, 0.0f}, {96, 26});
        AddImage(beaten, Hex(0x3BD16F, 0.9f));
        engine::Text* beatenText = AddText(beaten, "BEATEN", 14, kGround);
        beatenText->fontStyle = engine::FontStyle::Bold;
        LocalizeText(beatenText, "race.beaten");
        // Added after the beaten band, so it draws over it. It covers the full 96 by 96 portrait
        // and is translucent, leaving the face dimly visible.
        RectTransform* locked = CreateRect("OutOfReach", root.transform(), {0.5f, 0.5f}, {96, 96});
        AddImage(locked, Hex(0x0B0F17, 0.55f));
        // The word on a solid band of its own, whatever the portrait's colours.
        RectTransform* band = CreateRect("Band", locked->transform(), {0.5f, 0.0f}, {96, 26});
        AddImage(band, Hex(0x0B0F17, 0.9f));
        engine::Text* lockedText = AddText(band, "LOCKED", 16, kText);
        lockedText->fontStyle = engine::FontStyle::Bold;
        LocalizeText(lockedText, "race.locked");
    };
    return prefab;
}

// The win and loss panels share this layout and differ in colour, words and emblem. Offsets run
// down from the top: the title is 90 high, the line starts at 96 and the emblem at 146, ending at
// 296 within the height of 310.
engine::GameObject* OutcomePanel(const std::string& name, Transform* panel,
                                 std::string_view titleKey, Color color, std::string_view lineKey,
                                 bool won) {
    RectTransform* rect = CreateRect(name, panel, {0.5f, 1.0f}, {720, 310}, {0, -70});
    LocalizeText(Label(rect, "Title", "", 64, color, {0.5f, 1.0f}, {720, 90}), titleKey);
    LocalizeText(Label(rect, "Line", "", 20, kTextDim, {0.5f, 1.0f}, {720, 40}, {0, -96}, false),
                 lineKey);
    engine::Image* emblem =
        AddImage(CreateRect("Emblem", rect->transform(), {0.5f, 1.0f}, {150, 150}, {0, -146}),
                 Color::White());
    // The image is tinted white, which leaves the emblem's own colours unchanged.
    emblem->sprite = ResultEmblem(won);
    emblem->raycastTarget = false;
    return rect->gameObject();
}

// Builds the overlay with the panels for each outcome and hands their parts to WinScreen. It is
// fully assembled here, but choosing which panel to show is left to that component.
WinScreen* BuildResultScreen(Transform* canvas, ZK_GameUIController* ui) {
    RectTransform* screen = CreateStretchedRect("WinnerScreen", canvas);
    // Unlike the other dark backings, this one isn't taken out of raycasts. Stretched over the
    // canvas, it catches presses that would otherwise land on the race controls beneath.
    AddImage(screen, Hex(0x0B0F17, 0.78f));
    auto* win = screen->gameObject()->AddComponent<WinScreen>();

    // The top row is left to the new-best line and the time slip's button.
    RectTransform* panel = CreateRect("ResultPanel", screen->transform(), {0.5f, 0.5f}, {800, 600});
    OfferSlot(*panel->transform(), SceneSlot::RaceResult);
    AddImage(panel, kPanel);
    Transform* p = panel->transform();

    // Both panels occupy the same rectangle and the boss panel below overlaps them, so they are
    // readable one at a time.
    win->YouWon = OutcomePanel("YouWon", p, "race.you_won", kGo, "race.won_line", true);
    win->YouLoose = OutcomePanel("YouLoose", p, "race.you_lost", kStop, "race.lost_line", false);

    RectTransform* boss = CreateRect("BossDefeated", p, {0.5f, 1.0f}, {800, 330}, {0, -60});
    RectTransform* portrait =
        CreateRect("BossImage", boss->transform(), {0.0f, 1.0f}, {170, 170}, {40, -10});
    AddImage(portrait, kText);
    // The portrait's first child is the row of win markers.
    CreateRect("WinMarkers", portrait->transform(), {0.5f, 0.0f}, {170, 30}, {0, -40});
    // Beside the portrait: the outcome and the way forward, as the other
    // panels say them, then the boss's own line.
    engine::Text* title =
        Label(boss, "BossTitle", "", 44, kText, {1.0f, 1.0f}, {520, 52}, {-40, -4});
    title->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* advice =
        Label(boss, "BossAdvice", "", 18, kTextDim, {1.0f, 1.0f}, {520, 68}, {-40, -58}, false);
    advice->alignment = engine::TextAnchor::UpperLeft;
    // Wrapping keeps a long translation within the 520 width beside the portrait.
    advice->horizontalOverflow = engine::HorizontalWrap::Wrap;
    engine::Text* message =
        Label(boss, "BossMessage", "", 18, kText, {1.0f, 1.0f}, {520, 46}, {-40, -136}, false);
    message->alignment = engine::TextAnchor::UpperLeft;
    message->horizontalOverflow = engine::HorizontalWrap::Wrap;
    win->BossTitle = title;
    // One boss title serves both outcomes, so WinScreen is given the two colours to pick from; the
    // ordinary panels have theirs fixed when built.
    win->BossTitleWon = kGo;
    win->BossTitleLost = kStop;
    win->BossAdvice = advice;
    LocalizeText(Label(boss, "RosterTitle", "", 16, kTextDim, {0.5f, 0.0f}, {400, 24}, {0, 110}),
                 "race.chapter_bosses");
    // Four 96-wide portraits take 384 of the 400 units. The row ends at 8 + 96 = 104, just under
    // the roster title at 110.
    RectTransform* holder =
        CreateRect("BossesHolder", boss->transform(), {0.5f, 0.0f}, {400, 96}, {0, 8});
    win->BossImage = portrait->gameObject();
    win->BossMessage = message->gameObject();
    win->BossesHolder = holder->gameObject();
    win->BossDefeated = boss->gameObject();
    win->BossTemplate = RosterTemplate();
    win->BossWinTemplate = WinMarkerTemplate();

    // Times and prize hang on the shared panel, not on an outcome's own, so they can stay up
    // whichever outcome is shown.
    win->RaceTimes = Label(panel, "RaceTimes", "", 24, kText, {0.5f, 0.0f}, {720, 36}, {0, 170});
    win->Prize = Label(panel, "Prize", "", 40, kAccent, {0.5f, 0.0f}, {720, 50}, {0, 114});

    // Thumb-sized: 7 mm on a phone.
    RectTransform* menu = Tile("Menu", p, {0.5f, 0.0f}, {240, 80}, {130, 24}, kAccent, "MENU", 24);
    LocalizeCaption(menu, "race.menu");
    // Filling the whole tile with the accent colour makes this the prominent choice; the caption
    // then needs the dark ground colour to stay legible.
    menu->gameObject()->GetComponent<engine::Image>()->color = kAccent;
    menu->gameObject()->GetComponentInChildren<engine::Text>()->color = kGround;
    ButtonOn(menu)->onClick.Subscribe(ui, &ZK_GameUIController::ButtonGoToMainMenuHandler);
    // Mirrors the menu tile: centres 260 apart and widths of 240 leave 20 between the two.
    RectTransform* again =
        Tile("Restart", p, {0.5f, 0.0f}, {240, 80}, {-130, 24}, kTextDim, "RESTART", 24);
    LocalizeCaption(again, "race.restart");
    ButtonOn(again)->onClick.Subscribe(ui, &ZK_GameUIController::ButtonRestartHandler);
    return win;
}

// A looping source that doesn't start by itself. Whoever plays it must also stop it, as the loop
// has no end of its own.
engine::AudioSource* BuildNitroSound() {
    engine::GameObject* o = engine::GameObject::Create("nitroSound");
    auto* source = o->AddComponent<engine::AudioSource>();
    source->clip = engine::Resources::Load<engine::AudioClip>(kNitroClip);
    source->loop = true;
    source->outputAudioMixerGroup = GameMixerGroup(kSfxGroup);
    source->playOnAwake = false;
    return source;
}

}  // namespace

// Assembles the scene in dependency order: the track, the race controller, then the canvas with
// its widgets. Later widgets draw over earlier ones, so the order of the calls on the canvas is
// also the layering.
void BuildRaceScene(TrackLook look, bool training) {
    engine::GameObject::Create("StartupSceneLoader")->AddComponent<StartupSceneLoader>();
    BuildTrackScene(look);

    engine::GameObject* controllerObject = engine::GameObject::Create("GamePlayController");
    auto* race = controllerObject->AddComponent<ZK_GamePlayController>();
    race->trainingRace = training;
    race->nitroSound = BuildNitroSound();
    engine::GameObject::Create("RaceSounds")->AddComponent<RaceSounds>();

    engine::GameObject* canvas = CreateCanvas("RaceCanvas");
    Transform* c = canvas->transform();
    auto* ui = canvas->AddComponent<ZK_GameUIController>();
    ui->TopPanel = BuildTopPanel(c, training);
    ui->ControlsHint = BuildControlsHint(c);
    // Must come before BuildControls, which reads the nitro gauge from this field; moved later,
    // the gauge would be left out of the no-nitro handling.
    ui->Dashboard = BuildDashboard(c);
    // The cues live on the canvas, but they are handed to the race controller and not to `ui`.
    const ShiftCues cues = BuildShiftCues(c);
    race->perfectShift = cues.perfect;
    race->earlyShift = cues.early;
    race->lateShift = cues.late;
    BuildControls(c, ui);
    ui->StartTimer = BuildCountdown(c);
    // Built last so that it lies over the controls, the dashboard and the countdown.
    ui->WinnerScreen = BuildResultScreen(c, ui);
}

}  // namespace content
