// The menu scene "ZK_Garage": the car on its turntable under an orbiting
// camera, the top strip, the main panel with its tiles along the bottom, the
// race screen with its three chapter panels, the shop panels, the settings
// and the tickets panels. Laid out for 1280x720 after the look-and-feel
// notes: a 64 px top strip, the car in the middle third, panel content in the
// left or right third, one accent action per screen, back at the top left.

#include <array>
#include <memory>
#include <string>

#include "app/button_sounds.h"
#include "app/startup_scene_loader.h"
#include "content/localization/language_tables.h"
#include "content/localization/localized_text.h"
#include "content/menu/garage_room.h"
#include "content/menu/menu_widgets.h"
#include "content/menu/shop_panels.h"
#include "content/pictures/pictures.h"
#include "content/scene_helpers.h"
#include "content/scene_slots.h"
#include "content/scenes.h"
#include "content/services/reward_video_button.h"
#include "content/showcase_car.h"
#include "content/ui_builder.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "menu/bot_panel_ui_new.h"
#include "menu/club_camera.h"
#include "menu/fuel_panel.h"
#include "menu/main_menu_controller.h"
#include "menu/main_panel_controller.h"
#include "menu/menu_sprites.h"
#include "menu/menu_ui.h"
#include "menu/race_canvas.h"
#include "menu/race_manager.h"
#include "menu/race_start_panel.h"
#include "menu/rotate.h"
#include "menu/settings_ui.h"
#include "menu/top_panel_ui.h"
#include "menu/user_panel.h"
#include "uikit/figures.h"
#include "uikit/x_localize.h"

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

using namespace palette;
using namespace menu_widgets;
const Color kPanel = kMenuPanel;
const Color kDim = Hex(0x0B0F17, 0.78f);

constexpr float kMargin = 24.0f;
constexpr const char* kClickSound = "Audio/UI/Click";
// Tall enough for a thumb-sized settings button inside the safe margin.
constexpr float kStripHeight = 112.0f;

// The chapters' tracks as the race screen names them.
constexpr std::array<const char*, 3> kChapterTitles = {"menu.chapter.1", "menu.chapter.2",
                                                       "menu.chapter.3"};

// A text the menu's components write (figures, names, places). Big figures
// may be taller than their line, so they are never cut off at the bottom.
engine::Text* Value(const std::string& name, Under parent, std::string_view text, int fontSize,
                    Vector2 anchor, Vector2 size, Vector2 offset = {}, Color color = kText,
                    bool bold = true,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::Text* label =
        AddText(Rect(name, parent, anchor, size, offset), std::string(text), fontSize, color);
    if (bold) label->fontStyle = engine::FontStyle::Bold;
    label->alignment = alignment;
    label->verticalOverflow = engine::VerticalWrap::Overflow;
    label->raycastTarget = false;
    return label;
}

// A small square button with an arrow glyph, which needs no translation.
engine::Button* ArrowButton(const std::string& name, Under parent, Vector2 anchor, Vector2 size,
                            Vector2 offset, bool forward) {
    engine::Image* face = Panel(name, parent, anchor, size, offset, kRaised);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    DimWhenOff(button);
    Value("Glyph", face->transform(), forward ? "\u25B6" : "\u25C0", 24, {0.5f, 0.5f}, size, {},
          kText);
    return button;
}

// A thin bar: a dark track with a filled image over it; returns the fill.
engine::Image* Bar(const std::string& name, Under parent, Vector2 anchor, Vector2 size,
                   Vector2 offset, Color color) {
    engine::Image* track = Panel(name + "Track", parent, anchor, size, offset, kRaised);
    RectTransform* fillRect = CreateStretchedRect(name, track->transform());
    engine::Image* fill = AddImage(fillRect, color);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->raycastTarget = false;
    track->raycastTarget = false;
    return fill;
}

// A full-screen shade that keeps clicks off what lies beneath a dialog.
engine::GameObject* Modal(const std::string& name, Under parent, Vector2 cardSize,
                          engine::Image** card) {
    RectTransform* root = CreateStretchedRect(name, parent);
    AddImage(root, kDim);
    *card = Panel("Card", root, {0.5f, 0.5f}, cardSize, {}, Hex(0x151B26));
    return root->gameObject();
}

// Lines up the children of a holder from its left edge, once per change
// in their number (the boss win markers are made and destroyed in code).
class HorizontalRow : public engine::Component {
  public:
    float spacing = 8.0f;
    float cellWidth = 28.0f;

    void LateUpdate() override {
        Transform* t = transform();
        if (t->ChildCount() == laidOut_) return;
        laidOut_ = t->ChildCount();
        float x = 0.0f;
        for (Transform* child : t->Children()) {
            if (auto* rect = child->gameObject()->GetComponent<RectTransform>()) {
                rect->SetAnchorMin({0.0f, 0.5f});
                rect->SetAnchorMax({0.0f, 0.5f});
                rect->SetPivot({0.0f, 0.5f});
                rect->SetAnchoredPosition({x, 0.0f});
            }
            x += cellWidth + spacing;
        }
    }
    const char* TypeName() const override { return "HorizontalRow"; }

  private:
    std::size_t laidOut_ = static_cast<std::size_t>(-1);
};

// The settings panel's language button: it names the language shown, in
// that language, and each click moves on to the next one the game ships.
class LanguageChoice : public engine::Component {
  public:
    engine::Ref<engine::Text> caption;

    void OnEnable() override { ShowCurrent(); }
    void Next() {
        const std::string_view now = CurrentGameLanguage();
        std::size_t at = 0;
        for (std::size_t i = 0; i < kGameLanguages.size(); ++i) {
            if (kGameLanguages[i].name == now) at = i;
        }
        SetGameLanguage(kGameLanguages[(at + 1) % kGameLanguages.size()].name);
        ShowCurrent();
    }
    const char* TypeName() const override { return "LanguageChoice"; }

  private:
    void ShowCurrent() {
        if (!caption) return;
        const std::string_view now = CurrentGameLanguage();
        for (const GameLanguage& language : kGameLanguages) {
            if (language.name == now) caption->text = std::string(language.label);
        }
    }
};

// The settings panel's speed unit button: it names the unit every screen
// shows speeds in, and a click switches between km/h and mph.
class SpeedUnitChoice : public engine::Component {
  public:
    engine::Ref<engine::Text> caption;

    void OnEnable() override { ShowCurrent(); }
    void Next() {
        figures::SetSpeedUnit(figures::CurrentSpeedUnit() == figures::SpeedUnit::Kmh
                                  ? figures::SpeedUnit::Mph
                                  : figures::SpeedUnit::Kmh);
        ShowCurrent();
    }
    const char* TypeName() const override { return "SpeedUnitChoice"; }

  private:
    void ShowCurrent() {
        if (caption) caption->text = figures::SpeedUnitName();
    }
};

// The race's predictive shift cue, on or off; the button says which, in the
// language in force.
class ShiftCueChoice : public engine::Component {
  public:
    engine::Ref<XLocalize> caption;

    void OnEnable() override { ShowCurrent(); }
    void Next() {
        ZK_GameData::SetIsShiftCueOn(!ZK_GameData::IsShiftCueOn());
        ShowCurrent();
    }
    const char* TypeName() const override { return "ShiftCueChoice"; }

  private:
    void ShowCurrent() {
        XLocalize* label = caption.Get();
        if (!label) return;
        label->Key = ZK_GameData::IsShiftCueOn() ? "menu.shift_cue.on" : "menu.shift_cue.off";
        label->LoadKey();
    }
};

// What a chapter panel shows beyond its manager's own fields: an arrow that
// cannot be used fades, and the race the bottom panel describes is framed
// in the accent colour. Checked after every update, changed only when the
// state changes.
class ChapterPanelLook : public engine::Component {
  public:
    engine::Ref<RaceManager> manager;
    engine::Ref<engine::GameObject> rankingFrame;
    engine::Ref<engine::GameObject> bossFrame;

    void LateUpdate() override {
        RaceManager* m = manager.Get();
        if (!m) return;
        FadeArrow(m->prevChapter.Get(), prevUsable_);
        FadeArrow(m->nextChapter.Get(), nextUsable_);
        const DataManager* data = DataManager::Instance;
        const bool described = m->bottomPanel && m->bottomPanel->activeSelf() && data;
        Show(rankingFrame, described && data->raceType == DataManager::RaceType::Enemy);
        Show(bossFrame, described && data->raceType == DataManager::RaceType::Boss);
    }
    const char* TypeName() const override { return "ChapterPanelLook"; }

  private:
    static void Show(const engine::Ref<engine::GameObject>& frame, bool shown) {
        if (frame && frame->activeSelf() != shown) frame->SetActive(shown);
    }
    static void FadeArrow(engine::Button* arrow, int& shownUsable) {
        if (!arrow) return;
        const int usable = arrow->enabled() && arrow->interactable() ? 1 : 0;
        if (usable == shownUsable) return;
        shownUsable = usable;
        // Faded, not gone: the arrow still reads where it cannot go.
        const float alpha = usable ? 1.0f : 0.5f;
        for (engine::Graphic* g : arrow->gameObject()->GetComponentsInChildren<engine::Graphic>()) {
            engine::Color c = g->color;
            c.a = alpha;
            g->color = c;
        }
    }
    int prevUsable_ = -1;
    int nextUsable_ = -1;
};

// Shows `shown` exactly while `watched` is hidden: the tickets dialog's "full"
// line in place of the countdown, which the ticket panel hides at the maximum.
class ShownWhileHidden : public engine::Component {
  public:
    engine::Ref<engine::GameObject> watched;
    engine::Ref<engine::GameObject> shown;

    void LateUpdate() override {
        if (!watched || !shown) return;
        const bool show = !watched->activeSelf();
        if (shown->activeSelf() != show) shown->SetActive(show);
    }
    const char* TypeName() const override { return "ShownWhileHidden"; }
};

// An accent outline around a button: four thin edges inside its rectangle.
// It lies over the button as a sibling drawn after it, not inside it: the
// race manager greys every image inside a button it shuts.
engine::GameObject* Frame(const std::string& name, Under parent, Vector2 anchor, Vector2 size,
                          Vector2 offset) {
    RectTransform* frame = Rect(name, parent, anchor, size, offset);
    constexpr float kEdge = 3.0f;
    const std::array<std::pair<Vector2, Vector2>, 4> edges = {
        std::pair{Vector2{0.5f, 1.0f}, Vector2{size.x, kEdge}},
        std::pair{Vector2{0.5f, 0.0f}, Vector2{size.x, kEdge}},
        std::pair{Vector2{0.0f, 0.5f}, Vector2{kEdge, size.y}},
        std::pair{Vector2{1.0f, 0.5f}, Vector2{kEdge, size.y}}};
    for (const auto& [edgeAnchor, edgeSize] : edges) {
        engine::Image* edge = AddImage(Rect("Edge", frame, edgeAnchor, edgeSize), kAccent);
        edge->raycastTarget = false;
    }
    frame->gameObject()->SetActive(false);
    return frame->gameObject();
}

std::shared_ptr<engine::Prefab> BossWinTemplate() {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "BossWin";
    prefab->build = [](engine::GameObject& root) {
        root.SetLayer(engine::Layers::kUI);
        auto* rect = root.AddComponent<RectTransform>();
        rect->SetSizeDelta({28, 28});
        root.AddComponent<engine::Image>()->color = Hex(0x0B0F17);
        engine::Image* mark =
            AddImage(CreateRect("Mark", root.transform(), {0.5f, 0.5f}, {18, 18}), kAccent);
        mark->raycastTarget = false;
    };
    return prefab;
}

void BuildCamera() {
    engine::GameObject* target = engine::GameObject::Create("CameraTarget");
    target->transform()->SetPosition({0, 0.55f, 0});
    engine::Camera* camera = AddMainCamera({4.6f, 2.1f, -5.6f}, {0, 0.55f, 0});
    auto* orbit = camera->gameObject()->AddComponent<ZK_ClubCamera>();
    orbit->target = target->transform();
    orbit->distance = 7.4f;
    // Low enough to see under the spoiler, high enough to see the roof.
    orbit->yMinLimit = 2.0f;
    orbit->yMaxLimit = 40.0f;
}

TopPanelUI* BuildTopStrip(Transform* canvas) {
    engine::Image* strip =
        Panel("TopPanel", canvas, {0.5f, 1.0f}, {kReferenceWidth, kStripHeight}, {}, kPanel);
    // Edge to edge on every shape: the player's name at the left edge, the
    // settings at the right, whatever the width.
    auto* stripRect = strip->GetComponent<RectTransform>();
    stripRect->SetAnchorMin({0.0f, 1.0f});
    stripRect->SetAnchorMax({1.0f, 1.0f});
    stripRect->SetSizeDelta({0.0f, kStripHeight});
    Transform* t = strip->transform();
    auto* top = strip->gameObject()->AddComponent<TopPanelUI>();

    // The player: name and default avatar.
    auto* user = strip->gameObject()->AddComponent<ZK_UserPanel>();
    engine::Image* avatar = Panel("UserAvatar", t, {0.0f, 0.5f}, {44, 44}, {kMargin, 0}, kRaised);
    user->UserAvatar = avatar;
    if (auto avatarTexture =
            engine::Resources::Load<engine::Texture2D>(kDefaultAvatarTexturePath)) {
        user->defaultAvatart = avatarTexture;
        avatar->color = Color::White();
    }
    // The name the panel writes is the table's "Unknown User", so it follows
    // a change of language too.
    user->UserName = Label("UserName", t, ZK_UserPanel::kUnknownUser, 16, {0.0f, 0.5f}, {168, 24},
                           {kMargin + 54, 0}, kTextDim, false, engine::TextAnchor::MiddleLeft);
    top->PlayerAvatar = avatar;
    top->PlayerName = user->UserName;

    Label("MoneyCaption", t, "menu.caption.money", 14, {0.0f, 0.5f}, {150, 18}, {250, 14}, kTextDim,
          true, engine::TextAnchor::MiddleLeft);
    top->Money = Value("Money", t, "0", 26, {0.0f, 0.5f}, {170, 30}, {250, -9}, kText, true,
                       engine::TextAnchor::MiddleLeft);
    Label("TicketsCaption", t, "menu.caption.tickets", 14, {0.0f, 0.5f}, {150, 18}, {440, 14},
          kTextDim, true, engine::TextAnchor::MiddleLeft);
    top->Tickets = Value("Tickets", t, "10/10", 26, {0.0f, 0.5f}, {90, 30}, {440, -9}, kText, true,
                         engine::TextAnchor::MiddleLeft);
    // The next ticket's countdown, beside the count while below the maximum.
    // It only shows below the maximum, when the count is one digit short, and
    // it must end before the car's tier caption begins.
    RectTransform* timer = Rect("ticketTimer", t, {0.0f, 0.5f}, {64, 30}, {514, -9});
    Value("Countdown", timer, "10:00", 18, {0.5f, 0.5f}, {64, 30}, {}, kAccent, true,
          engine::TextAnchor::MiddleLeft);
    strip->gameObject()->AddComponent<FuelPanel>()->ticketTimer = timer->gameObject();

    // The car in use: name, tier, rating.
    top->CarName = Value("CarName", t, "", 24, {0.5f, 0.5f}, {360, 30}, {60, 10}, kText, true);
    top->TierCaption = Label("TierCaption", t, "menu.caption.tier", 14, {0.5f, 0.5f}, {70, 18},
                             {-32, -17}, kTextDim, true, engine::TextAnchor::MiddleRight)
                           ->gameObject();
    top->CarTier = Value("CarTier", t, "", 16, {0.5f, 0.5f}, {30, 18}, {24, -17}, kAccent, true,
                         engine::TextAnchor::MiddleLeft);
    top->RatingCaption = Label("RatingCaption", t, "menu.caption.rating", 14, {0.5f, 0.5f},
                               {80, 18}, {82, -17}, kTextDim, true, engine::TextAnchor::MiddleRight)
                             ->gameObject();
    top->CarRating = Value("CarRating", t, "", 16, {0.5f, 0.5f}, {50, 18}, {156, -17}, kAccent,
                           true, engine::TextAnchor::MiddleLeft);
    // Clear of the ticket countdown, which ends where the car's line begins.
    top->NoCarLine =
        Label("NoCar", t, "menu.no_car", 18, {0.5f, 0.5f}, {300, 44}, {90, 0}, kText, false)
            ->gameObject();
    top->NoCarLine->SetActive(false);

    // Its top edge stays inside the safe margin, and it is thumb-sized.
    engine::Button* settings = CaptionButton("SettingsButton", t, {1.0f, 0.5f}, {150, 80},
                                             {-kMargin, -12}, "menu.settings", 18);
    settings->onClick.Subscribe([ref = engine::Ref<TopPanelUI>(top)] {
        if (ref) ref->ButtonSettingsHandler();
    });
    return top;
}

void BuildStatsPanel(engine::GameObject* mainPanel) {
    engine::Image* panel =
        Panel("BotPanel", mainPanel->transform(), {0.0f, 0.5f}, {340, 250}, {kMargin, 20});
    Transform* t = panel->transform();
    auto* stats = mainPanel->AddComponent<BotPanelUI_new>();
    stats->BotPanel = panel->gameObject();
    Label("Title", t, "menu.stats.title", 18, {0.0f, 1.0f}, {200, 24}, {20, -16}, kTextDim, true,
          engine::TextAnchor::MiddleLeft);
    Label("MarkCaption", t, "menu.stats.mark", 14, {1.0f, 1.0f}, {80, 20}, {-20, -14}, kTextDim,
          true, engine::TextAnchor::MiddleRight);
    stats->MarkValue = Value("MarkValue", t, "0", 40, {1.0f, 1.0f}, {120, 48}, {-20, -34}, kAccent,
                             true, engine::TextAnchor::MiddleRight);
    struct Row {
        const char* caption;
        engine::Ref<engine::Text>* value;
        engine::Ref<engine::Image>* bar;
        const char* valueName;
        const char* barName;
        Color barColor;
    };
    // The bars in the salon's colours, so a figure looks the same on both.
    const Row rows[] = {
        {"menu.stats.engine", &stats->EngineValue, &stats->EngineSliderValue, "EngineValue",
         "EngineSliderValue", kAccent},
        {"menu.stats.gearbox", &stats->GearValue, &stats->GearSliderValue, "GearValue",
         "GearSliderValue", Hex(0x35C8FF)},
        {"menu.stats.weight", &stats->GripValue, &stats->GripSliderValue, "GripValue",
         "GripSliderValue", kGo},
    };
    float y = -92.0f;
    for (const Row& row : rows) {
        Label(std::string(row.valueName) + "Caption", t, row.caption, 16, {0.0f, 1.0f}, {160, 22},
              {20, y}, kText, true, engine::TextAnchor::MiddleLeft);
        *row.value = Value(row.valueName, t, "0", 18, {1.0f, 1.0f}, {120, 22}, {-20, y}, kText,
                           true, engine::TextAnchor::MiddleRight);
        *row.bar = Bar(row.barName, t, {0.0f, 1.0f}, {300, 8}, {20, y - 28}, row.barColor);
        y -= 52.0f;
    }
}

engine::GameObject* BuildMainPanel(Under menuRoot, engine::GameObject* carPlace) {
    RectTransform* rect = CreateStretchedRect("MainPanel", menuRoot);
    engine::GameObject* panel = rect->gameObject();
    panel->AddComponent<MainMenuController>();
    auto* controller = panel->AddComponent<MainPanelController>();
    panel->AddComponent<ShowcaseCar>()->stand = carPlace;
    BuildStatsPanel(panel);

    // The main actions as tiles along the bottom, the race first and lit.
    const float height = 96.0f;
    const float small = 168.0f;
    const float big = 260.0f;
    const float gap = 12.0f;
    float x = -(big + 5 * small + 5 * gap) / 2.0f;
    auto tile = [&](const char* name, const char* caption, float width, bool accent) {
        engine::Button* b =
            CaptionButton(name, rect, {0.5f, 0.0f}, {width, height}, {x + width / 2.0f, kMargin},
                          caption, accent ? 30 : 22, accent);
        x += width + gap;
        return b;
    };
    controller->raceButton = tile("raceButton", "menu.race.tile", big, true);
    controller->storeButton = tile("storeButton", "menu.salon", small, false);
    controller->garageButton = tile("garageButton", "menu.garage", small, false);
    controller->workshopButton = tile("workshopButton", "menu.workshop", small, false);
    controller->fuelButton = tile("fuelButton", "menu.tickets", small, false);
    controller->settingsButton = tile("settingsButton", "menu.settings.tile", small, false);
    return panel;
}

// One chapter of the race screen: the ladder and the boss on the left, the
// chosen opponent with the start button on the right.
RaceManager* BuildChapterPanel(Under racePanel, int chapter, RaceCanvas* canvas,
                               const std::shared_ptr<engine::Prefab>& winTemplate) {
    RectTransform* rect = CreateStretchedRect("Chapter" + std::to_string(chapter), racePanel);
    engine::GameObject* root = rect->gameObject();
    root->SetActive(false);
    auto* m = root->AddComponent<RaceManager>();
    m->chapter = chapter;

    Label("ChapterTitle", rect, kChapterTitles[static_cast<std::size_t>(chapter)], 30, {0.5f, 1.0f},
          {620, 44}, {0, -(kStripHeight + 20)}, kText, true);
    m->prevChapter = ArrowButton("prevChapter", rect, {0.5f, 1.0f}, {80, 80},
                                 {-350, -(kStripHeight + 20)}, false);
    m->nextChapter =
        ArrowButton("nextChapter", rect, {0.5f, 1.0f}, {80, 80}, {350, -(kStripHeight + 20)}, true);
    m->prevChapter->onClick.Subscribe([canvas = engine::Ref<RaceCanvas>(canvas), chapter] {
        if (canvas) canvas->ShowChapter(chapter - 1);
    });
    m->nextChapter->onClick.Subscribe([canvas = engine::Ref<RaceCanvas>(canvas), chapter] {
        if (canvas) canvas->ShowChapter(chapter + 1);
    });

    // Left: the ladder place and the boss.
    engine::Image* left = Panel("Career", rect, {0.0f, 0.5f}, {360, 440}, {kMargin, -88});
    Transform* l = left->transform();
    Label("PlaceCaption", l, "menu.ladder.place", 14, {0.0f, 1.0f}, {200, 20}, {20, -16}, kTextDim,
          true, engine::TextAnchor::MiddleLeft);
    m->rankingText = Value("rankingText", l, "25", 64, {0.0f, 1.0f}, {140, 76}, {20, -38}, kText,
                           true, engine::TextAnchor::MiddleLeft);
    Label("PlaceOf", l, "menu.ladder.of", 16, {0.0f, 1.0f}, {80, 24}, {140, -78}, kTextDim, false,
          engine::TextAnchor::MiddleLeft);
    m->RankingButton = CaptionButton("RankingButton", l, {0.5f, 1.0f}, {320, 80}, {0, -120},
                                     "menu.ranked.button", 22);

    Label("BossCaption", l, "menu.boss.next", 14, {0.0f, 1.0f}, {200, 20}, {20, -205}, kTextDim,
          true, engine::TextAnchor::MiddleLeft);
    engine::Image* bossFace = Panel("BossButton", l, {0.5f, 1.0f}, {320, 120}, {0, -238}, kRaised);
    m->BossButton = bossFace->gameObject()->AddComponent<engine::Button>();
    // White: the portrait shows in its own colours, not darkened by a tint.
    engine::Image* portrait = Panel("bossImage", bossFace->transform(), {0.0f, 0.5f}, {96, 96},
                                    {12, 0}, engine::Color::White());
    portrait->raycastTarget = false;
    m->bossImage = portrait;
    Label("Caption", bossFace->transform(), "menu.boss.button", 22, {0.0f, 1.0f}, {190, 30},
          {120, -18}, kText, true, engine::TextAnchor::MiddleLeft);
    RectTransform* wins =
        Rect("bossWinsHolder", bossFace->transform(), {0.0f, 0.0f}, {190, 28}, {120, 20});
    wins->gameObject()->AddComponent<HorizontalRow>();
    m->bossWinsHolder = wins->gameObject();
    m->bossWinTemplate = winTemplate;
    Label("WinsCaption", l, "menu.boss.wins", 14, {0.0f, 1.0f}, {320, 20}, {20, -368}, kTextDim,
          false, engine::TextAnchor::MiddleLeft);

    // Right: the opponent chosen, the prize, the difficulty and Start; the
    // odds line gets three rows between the difficulty bar and Start.
    engine::Image* bottom = Panel("bottomPanel", rect, {1.0f, 0.5f}, {380, 440}, {-kMargin, -88});
    Transform* b = bottom->transform();
    m->bottomPanel = bottom->gameObject();
    OfferSlot(*b, SceneSlot::RaceChoice);
    engine::Image* face =
        Panel("characterSprite", b, {0.0f, 1.0f}, {96, 96}, {20, -20}, engine::Color::White());
    face->raycastTarget = false;
    m->characterSprite = face;
    m->characterDescription = Value("characterDescription", b, "", 17, {0.0f, 1.0f}, {236, 116},
                                    {128, -16}, kText, false, engine::TextAnchor::UpperLeft);
    Label("PrizeCaption", b, "menu.prize", 14, {0.0f, 1.0f}, {200, 20}, {20, -138}, kTextDim, true,
          engine::TextAnchor::MiddleLeft);
    m->reward = Value("reward", b, "0", 36, {0.0f, 1.0f}, {340, 44}, {20, -156}, kGo, true,
                      engine::TextAnchor::MiddleLeft);
    Label("DifficultyCaption", b, "menu.difficulty", 14, {0.0f, 1.0f}, {200, 20}, {20, -208},
          kTextDim, true, engine::TextAnchor::MiddleLeft);
    m->dificultyLevel = Value("dificultyLevel", b, "", 24, {0.0f, 1.0f}, {200, 30}, {20, -228},
                              kText, true, engine::TextAnchor::MiddleLeft);
    m->difficultyFill = Bar("difficultyFill", b, {0.0f, 1.0f}, {340, 10}, {20, -264}, kStop);
    // The race's length; nothing in the menu writes it.
    m->distanceText = Label("distanceText", b, "menu.distance", 14, {1.0f, 1.0f}, {140, 30},
                            {-20, -228}, kTextDim, true, engine::TextAnchor::MiddleRight);
    engine::Button* start =
        CaptionButton("StartButton", b, {0.5f, 0.0f}, {340, 80}, {0, 20}, "menu.start", 30, true);
    Label("TicketCost", start->transform(), "menu.start.cost", 14, {0.5f, 0.0f}, {200, 18}, {0, 6},
          Hex(0x0B0F17, 0.7f), true);
    start->onClick.Subscribe([canvas = engine::Ref<RaceCanvas>(canvas)] {
        if (canvas) canvas->ButtonStart();
    });
    m->BossButton->onClick.Subscribe([ref = engine::Ref<RaceManager>(m)] {
        if (ref) ref->BossBottomPanel();
    });
    m->RankingButton->onClick.Subscribe([ref = engine::Ref<RaceManager>(m)] {
        if (ref) ref->RankningBottomPanel();
    });

    auto* look = root->AddComponent<ChapterPanelLook>();
    look->manager = m;
    look->rankingFrame = Frame("RankingFrame", l, {0.5f, 1.0f}, {320, 56}, {0, -120});
    look->bossFrame = Frame("BossFrame", l, {0.5f, 1.0f}, {320, 120}, {0, -222});

    // The notice for a car below the chapter's tier, where Start would be.
    engine::Image* notice =
        Panel("informationPanel", rect, {0.5f, 0.0f}, {560, 64}, {0, 40}, Hex(0x3A1418, 0.95f));
    Value("Notice", notice->transform(), "", 20, {0.5f, 0.5f}, {540, 56}, {}, kStop, true);
    m->informationPanel = notice->gameObject();
    return m;
}

engine::GameObject* BuildRacePanel(Under menuRoot, MenuUI* menu, engine::GameObject* carPlace) {
    RectTransform* rect = CreateStretchedRect("racePanel", menuRoot);
    engine::GameObject* panel = rect->gameObject();
    panel->SetActive(false);
    // The car about to race stays on the stand between the two columns.
    panel->AddComponent<ShowcaseCar>()->stand = carPlace;
    auto* canvas = panel->AddComponent<RaceCanvas>();
    const std::shared_ptr<engine::Prefab> winTemplate = BossWinTemplate();
    for (int i = 0; i < 3; ++i) {
        canvas->chapters[static_cast<std::size_t>(i)] =
            BuildChapterPanel(rect, i, canvas, winTemplate)->gameObject();
    }
    engine::Button* back = CaptionButton("BackButton", rect, {0.0f, 1.0f}, {140, 80},
                                         {kMargin, -(kStripHeight + 20)}, "menu.back", 20);
    back->onClick.Subscribe([ref = engine::Ref<MenuUI>(menu)] {
        if (ref) ref->ChangeDisplayingPanel("main");
    });
    auto* training = panel->AddComponent<ZK_RaceStartPanel>();
    engine::Button* train = CaptionButton("TrainingButton", rect, {1.0f, 1.0f}, {180, 80},
                                          {-kMargin, -(kStripHeight + 20)}, "menu.training", 20);
    train->onClick.Subscribe([ref = engine::Ref<ZK_RaceStartPanel>(training)] {
        if (ref) ref->TrainWithBot();
    });
    return panel;
}

void BuildSettings(Under canvas) {
    RectTransform* holder = CreateStretchedRect("Settings", canvas);
    auto* settings = holder->gameObject()->AddComponent<SettingsUI>();
    engine::Image* card = nullptr;
    engine::GameObject* panel = Modal("SettingsPanel", holder, {480, 560}, &card);
    settings->SettingsPanel = panel;
    Transform* c = card->transform();
    // Sound, language and the controls page stack under the title; the
    // controls row is the strip's, added at install, in the room left for it.
    Label("Title", c, "menu.settings.title", 32, {0.5f, 1.0f}, {400, 44}, {0, -24}, kText, true);
    settings->SoundCaption = Label("SoundCaption", c, "menu.sound", 16, {0.5f, 1.0f}, {400, 22},
                                   {0, -88}, kTextDim, true)
                                 ->gameObject()
                                 ->GetComponent<XLocalize>();
    engine::GameObject* sound = BuildSoundButton(c);
    if (auto* soundRect = sound->GetComponent<RectTransform>()) {
        soundRect->SetAnchorMin({0.5f, 1.0f});
        soundRect->SetAnchorMax({0.5f, 1.0f});
        soundRect->SetPivot({0.5f, 1.0f});
        soundRect->SetAnchoredPosition({0, -116});
    }
    // Language and speed unit side by side, each under its caption.
    Label("LanguageCaption", c, "menu.language", 16, {0.5f, 1.0f}, {200, 22}, {-110, -210},
          kTextDim, true);
    OfferSlot(*c, SceneSlot::Settings);
    engine::Image* languageFace =
        Panel("LanguageButton", c, {0.5f, 1.0f}, {200, 80}, {-110, -238}, kRaised);
    auto* languageButton = languageFace->gameObject()->AddComponent<engine::Button>();
    auto* choice = languageFace->gameObject()->AddComponent<LanguageChoice>();
    choice->caption = Value("Label", languageFace->transform(), "", 20, {0.5f, 0.5f}, {200, 80});
    languageButton->onClick.Subscribe([ref = engine::Ref<LanguageChoice>(choice)] {
        if (ref) ref->Next();
    });
    Label("SpeedUnitCaption", c, "menu.speed_unit", 16, {0.5f, 1.0f}, {200, 22}, {110, -210},
          kTextDim, true);
    engine::Image* unitFace =
        Panel("SpeedUnitButton", c, {0.5f, 1.0f}, {200, 80}, {110, -238}, kRaised);
    auto* unitButton = unitFace->gameObject()->AddComponent<engine::Button>();
    auto* unit = unitFace->gameObject()->AddComponent<SpeedUnitChoice>();
    unit->caption = Value("Label", unitFace->transform(), "", 20, {0.5f, 0.5f}, {200, 80});
    unitButton->onClick.Subscribe([ref = engine::Ref<SpeedUnitChoice>(unit)] {
        if (ref) ref->Next();
    });
    // Beside the controls page's button, which the strip adds on the left.
    engine::Image* cueFace =
        Panel("ShiftCueButton", c, {0.5f, 1.0f}, {200, 80}, {110, -334}, kRaised);
    auto* cueButton = cueFace->gameObject()->AddComponent<engine::Button>();
    auto* cue = cueFace->gameObject()->AddComponent<ShiftCueChoice>();
    engine::Text* cueLabel = Value("Label", cueFace->transform(), "", 20, {0.5f, 0.5f}, {200, 80});
    cue->caption = XLocalize::Attach(*cueLabel->gameObject(), "menu.shift_cue.on");
    cueButton->onClick.Subscribe([ref = engine::Ref<ShiftCueChoice>(cue)] {
        if (ref) ref->Next();
    });
    engine::Button* back =
        CaptionButton("BackButton", c, {0.5f, 0.0f}, {200, 80}, {0, 20}, "menu.close", 20, true);
    back->onClick.Subscribe([ref = engine::Ref<SettingsUI>(settings)] {
        if (ref) ref->ButtonBackClickHandler();
    });
    panel->SetActive(false);
}

engine::GameObject* BuildTicketsPanel(Under canvas) {
    engine::Image* card = nullptr;
    engine::GameObject* panel = Modal("fuelPanel", canvas, {560, 460}, &card);
    Transform* c = card->transform();
    Label("Title", c, "menu.tickets.title", 32, {0.5f, 1.0f}, {500, 44}, {0, -24}, kText, true);
    Label("Body", c, "menu.tickets.body", 18, {0.5f, 1.0f}, {520, 60}, {0, -84}, kTextDim);
    // The countdown is the timer's first text, as the panel reads it; its
    // caption goes with it, and at the maximum a line says so instead.
    RectTransform* timer = Rect("ticketTimer", c, {0.5f, 1.0f}, {300, 76}, {0, -160});
    Value("Countdown", timer, "10:00", 40, {0.5f, 0.0f}, {200, 48}, {}, kAccent, true);
    Label("NextCaption", timer, "menu.tickets.next", 14, {0.5f, 1.0f}, {300, 20}, {}, kTextDim,
          true);
    card->gameObject()->AddComponent<FuelPanel>()->ticketTimer = timer->gameObject();
    engine::Text* full = Label("TicketsFull", c, "menu.tickets.full", 20, {0.5f, 1.0f}, {500, 76},
                               {0, -160}, kGo, true);
    auto* swap = card->gameObject()->AddComponent<ShownWhileHidden>();
    swap->watched = timer->gameObject();
    swap->shown = full->gameObject();
    // A rewarded video brings a ticket back at once.
    RectTransform* video = BuildRewardVideoButton(c);
    video->SetAnchorMin({0.5f, 1.0f});
    video->SetAnchorMax({0.5f, 1.0f});
    video->SetPivot({0.5f, 1.0f});
    video->SetAnchoredPosition({0, -252});
    engine::Button* close =
        CaptionButton("CloseButton", c, {0.5f, 0.0f}, {200, 80}, {0, 20}, "menu.close", 20);
    close->onClick.Subscribe([ref = engine::Ref<engine::GameObject>(panel)] {
        if (ref) ref->SetActive(false);
    });
    panel->SetActive(false);
    return panel;
}

// Binds a shop panel's back button, which its builder names "BackButton",
// to the way home.
void BindBack(engine::GameObject* panel, MenuUI* menu) {
    for (auto* button : panel->GetComponentsInChildren<engine::Button>(true)) {
        if (button->gameObject()->Name() != "BackButton" &&
            button->gameObject()->Name() != "backButton") {
            continue;
        }
        button->onClick.Subscribe([ref = engine::Ref<MenuUI>(menu)] {
            if (ref) ref->ChangeDisplayingPanel("main");
        });
    }
}

}  // namespace

void BuildMenuScene() {
    engine::GameObject::Create("StartupSceneLoader")->AddComponent<StartupSceneLoader>();
    BuildGarageRoom();
    BuildCamera();
    engine::GameObject* carPlace = engine::GameObject::Find("Garage/Turntable/CarPlace");

    engine::GameObject* canvasObject = CreateCanvas("MenuCanvas");
    Transform* canvas = canvasObject->transform();

    RectTransform* menuRect = CreateStretchedRect("Menu", canvas);
    auto* menu = menuRect->gameObject()->AddComponent<MenuUI>();
    engine::GameObject* main = BuildMainPanel(menuRect, carPlace);

    // Dialogs above everything, the top strip above the panels.
    engine::GameObject* tickets = nullptr;
    engine::GameObject* race = nullptr;
    {
        // The race screen's out-of-tickets panel is the tickets dialog, built
        // after the panels so it draws over them.
        race = BuildRacePanel(menuRect, menu, carPlace);
        menu->racePanel = race;
        menu->salonPanel = BuildSalonPanel(menuRect->transform());
        menu->garagePanel = BuildGaragePanel(menuRect->transform());
        menu->workshopPanel = BuildWorkshopPanel(menuRect->transform());
        for (engine::GameObject* shop :
             {menu->salonPanel.Get(), menu->garagePanel.Get(), menu->workshopPanel.Get()}) {
            BindBack(shop, menu);
            shop->SetActive(false);
        }
    }
    TopPanelUI* top = BuildTopStrip(canvas);
    if (Transform* name = menu->garagePanel->transform()->Find("CarSelectPanel/GarageCarName")) {
        top->GarageCarName = name->gameObject()->GetComponent<engine::Text>();
    }
    BuildSettings(canvas);
    tickets = BuildTicketsPanel(canvas);
    race->GetComponent<RaceCanvas>()->fuelPanel = tickets;

    auto* controller = main->GetComponent<MainPanelController>();
    auto show = [menu = engine::Ref<MenuUI>(menu)](const char* name) {
        return [menu, name] {
            if (menu) menu->ChangeDisplayingPanel(name);
        };
    };
    controller->raceButton->onClick.Subscribe(show("race"));
    controller->storeButton->onClick.Subscribe(show("salon"));
    controller->garageButton->onClick.Subscribe(show("garage"));
    controller->workshopButton->onClick.Subscribe(show("workshop"));
    controller->settingsButton->onClick.Subscribe(
        [] { TopPanelUI::ButtonSettingsClicked.Raise(); });
    controller->fuelButton->onClick.Subscribe([ref = engine::Ref<engine::GameObject>(tickets)] {
        if (ref) ref->SetActive(true);
    });

    // Every press clicks; the shop panels bring clicks and chimes of their own.
    canvasObject->AddComponent<engine::AudioSource>();
    auto* sounds = canvasObject->AddComponent<ButtonSounds>();
    std::shared_ptr<engine::AudioClip> click;
    if (engine::Resources::Exists(kClickSound))
        click = engine::Resources::Load<engine::AudioClip>(kClickSound);
    for (engine::Button* button : canvasObject->GetComponentsInChildren<engine::Button>(true)) {
        if (button->GetComponentInParent<ButtonSounds>() != sounds) continue;
        button->onClick.Subscribe([ref = engine::Ref<ButtonSounds>(sounds), click] {
            if (ref) ref->PlaySound(click);
        });
    }
}

}  // namespace content
