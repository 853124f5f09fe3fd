// The shop panels of the menu: the car salon, the garage and the workshop,
// and the settings panel's sound button. Each sits over the car stand with
// its content in the right third, so the car in the middle stays in view;
// back is at the top left under the top strip, and each screen has one
// accent action (buy).

#include "content/menu/shop_panels.h"

#include <array>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/button_sounds.h"
#include "content/game_mixer.h"
#include "content/localization/localized_text.h"
#include "content/menu/menu_widgets.h"
#include "content/pictures/pictures.h"
#include "content/pictures/raster.h"
#include "content/scene_slots.h"
#include "content/showcase_car.h"
#include "content/ui_builder.h"
#include "data/car_part.h"
#include "data/car_template.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/car_salon_controller.h"
#include "menu/car_salon_stats.h"
#include "menu/garage.h"
#include "menu/garage_controller.h"
#include "menu/menu_sprites.h"
#include "menu/purchase_question.h"
#include "menu/settings_ui.h"
#include "menu/shop_words.h"
#include "menu/workshop_manager.h"
#include "presentation/finish_game_panel.h"
#include "uikit/x_localization.h"

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

using namespace palette;
using namespace menu_widgets;
const Color kTile = Hex(0x2A3446);
const Color kOnAccent = Hex(0x0B0F17);
const Color kEngineBar = Hex(0xFF8A1F);
const Color kGearBar = Hex(0x35C8FF);
const Color kWeightBar = Hex(0x3BD16F);
const Color kDim = Hex(0x0B0F17, 0.9f);

constexpr float kMargin = 24.0f;
constexpr float kStripHeight = 112.0f;  // as the menu scene lays it out
// Under the top strip, where back and the title sit.
constexpr float kHeaderTop = kStripHeight + 16.0f;
constexpr float kCardWidth = 400.0f;
// Rows are placed at fixed distances from a card's top and the buy button from its bottom. The
// button takes up the lowest 24 + 68 = 92, which leaves 468 for the rows, so a lower card would
// make them meet.
constexpr float kCardHeight = 560.0f;

// The clips the shop plays; a missing one plays nothing.
constexpr const char* kClickSound = "Audio/UI/Click";
constexpr const char* kPurchaseSound = "Audio/UI/Purchase";
constexpr const char* kKeyClickSound = "Audio/UI/KeyClick";
// Where the menu car stands; the salon and the garage put their car there.
constexpr const char* kCarPlace = "Garage/Turntable/CarPlace";

// A label whose text the panel's components write (figures, prices, names).
engine::Text* Value(const std::string& name, Transform* parent, int fontSize, Vector2 anchor,
                    Vector2 size, Vector2 offset = {}, Color color = kText,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    // The text starts empty and has no language key, unlike a Label, so whatever a component
    // writes into it stays. Raycasts are off below so that a price lying over its buy button does
    // not take the click.
    engine::Text* label = AddText(Rect(name, parent, anchor, size, offset), "", fontSize, color);
    label->fontStyle = engine::FontStyle::Bold;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

// Asks whether the clip exists before loading it. A null result is handed on as it is, to
// PlaySound or to an AudioSource's clip.
std::shared_ptr<engine::AudioClip> Clip(const char* path) {
    if (!engine::Resources::Exists(path)) return nullptr;
    return engine::Resources::Load<engine::AudioClip>(path);
}

// One source on the panel plays its button clicks.
ButtonSounds* AddButtonSounds(engine::GameObject* panel) {
    // The source is added first, so it is already on the panel when ButtonSounds is attached.
    panel->AddComponent<engine::AudioSource>();
    return panel->AddComponent<ButtonSounds>();
}

// The clip is looked up here, when the button is wired, and the handler shares ownership of it.
// The component is held through a Ref that is tested on each click, so a click after the component
// is gone does nothing. This adds a handler beside the button's action and replaces none.
void ClickSound(engine::Button* button, ButtonSounds* sounds, const char* path = kClickSound) {
    button->onClick.Subscribe([ref = engine::Ref<ButtonSounds>(sounds), clip = Clip(path)] {
        if (ref) ref->PlaySound(clip);
    });
}

// A flat button; `accent` marks the one action of a screen that matters.
engine::Button* FlatButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                           Vector2 offset, Color face = kRaised) {
    engine::Image* image = Panel(name, parent, anchor, size, offset, face);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    DimWhenOff(button);
    return button;
}

engine::Button* Header(Transform* panel, std::string_view titleKey, ButtonSounds* sounds) {
    engine::Button* back = CaptionButton("backButton", panel, {0.0f, 1.0f}, {132, 80},
                                         {kMargin, -kHeaderTop}, "shop.back", 20);
    ClickSound(back, sounds);
    Label("Title", panel, titleKey, 32, {0.0f, 1.0f}, {480, 48},
          {kMargin + 132 + 20, -(kHeaderTop + 16)}, kText, true, engine::TextAnchor::MiddleLeft);
    return back;
}

// A level that does not change a figure leaves its text empty; a dim dash
// in its place says so rather than leaving a gap.
class DashWhileEmpty : public engine::Component {
  public:
    // Both are set after the component is attached; until then LateUpdate does nothing. The
    // component sits on the card and not on the dash, because it switches the dash's object off
    // and on.
    engine::Ref<engine::Text> value;
    engine::Ref<engine::GameObject> dash;

    void LateUpdate() override {
        if (!value || !dash) return;
        const bool empty = value->text.empty();
        // The text is checked again on every call, but SetActive is called only when the state has
        // to change.
        if (dash->activeSelf() != empty) dash->SetActive(empty);
    }
    const char* TypeName() const override { return "DashWhileEmpty"; }
};

// The part on the card is marked on its tile by an accent edge: the
// glyphs of the others are only a step darker, light enough to read.
class ChosenPartMark : public engine::Component {
  public:
    engine::Ref<WorkshopManager> workshop;
    std::vector<engine::Ref<engine::GameObject>> marks;  // in the tiles' order

    void LateUpdate() override {
        if (!workshop) return;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const bool chosen = static_cast<std::int32_t>(i) == workshop->currentImprovment;
            if (marks[i] && marks[i]->activeSelf() != chosen) marks[i]->SetActive(chosen);
        }
    }
    const char* TypeName() const override { return "ChosenPartMark"; }
};

// The two arrows either side of the car, low on the screen.
std::array<engine::Button*, 2> Arrows(Transform* parent, const std::string& prevName,
                                      const std::string& nextName, ButtonSounds* sounds,
                                      float spread = 230.0f) {
    std::array<engine::Button*, 2> arrows{};
    const std::array<std::pair<const std::string*, const char*>, 2> sides = {
        std::pair{&prevName, "\u25C0"}, std::pair{&nextName, "\u25B6"}};
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -spread : spread;
        engine::Button* arrow =
            FlatButton(*sides[i].first, parent, {0.5f, 0.0f}, {80, 80}, {x, 56});
        engine::Text* glyph =
            AddText(CreateStretchedRect("Glyph", arrow->transform()), sides[i].second, 30, kText);
        glyph->alignment = engine::TextAnchor::MiddleCenter;
        glyph->raycastTarget = false;
        ClickSound(arrow, sounds);
        arrows[i] = arrow;
    }
    return arrows;
}

// A figure of the car: caption at the left, number at the right, bar below.
struct StatRow {
    // Both objects belong to the card's hierarchy. The row only carries the pointers out of Stat
    // to the component that will write the number and the bar.
    engine::Text* value = nullptr;
    engine::Image* fill = nullptr;
};

// Lays out one row, with top as its distance below the card's top edge. The caption and the number
// take half of the inner width each, 176 of 352, and the bar lies 32 lower and is 8 high. A row
// thus ends at top + 40, and callers must space their rows wider than that.
StatRow Stat(Transform* card, const std::string& name, std::string_view captionKey, float top,
             Color barColor) {
    const float inner = kCardWidth - 2 * kMargin;
    Label(name + "Caption", card, captionKey, 16, {0.0f, 1.0f}, {inner / 2, 26}, {kMargin, -top},
          kTextDim, true, engine::TextAnchor::MiddleLeft);
    StatRow row;
    row.value = Value(name, card, 22, {1.0f, 1.0f}, {inner / 2, 26}, {-kMargin, -top}, kText,
                      engine::TextAnchor::MiddleRight);
    engine::Image* track =
        Panel(name + "Track", card, {0.0f, 1.0f}, {inner, 8}, {kMargin, -(top + 32)}, kRaised);
    track->raycastTarget = false;
    // The bar's object is named by cutting the last five letters off name, so name has to end in
    // "Value": "EngineValue" gives "Engine" and then "EngineSliderValue". With fewer than five
    // letters the unsigned subtraction would wrap around and nothing would be cut.
    row.fill = AddImage(
        CreateStretchedRect(name.substr(0, name.size() - 5) + "SliderValue", track->transform()),
        barColor);
    // The image is stretched over the whole track and filled horizontally, so the figure is shown
    // by its fill and the rectangle keeps its size.
    row.fill->type = engine::ImageType::Filled;
    row.fill->fillMethod = engine::FillMethod::Horizontal;
    row.fill->fillOrigin = 0;
    row.fill->raycastTarget = false;
    return row;
}

// The right-hand card of a shop panel.
engine::Image* Card(Transform* panel, const std::string& name) {
    // The middle of the card is lowered by 64 / 2 = 32, which centres it in the space left under
    // the top strip.
    return Panel(name, panel, {1.0f, 0.5f}, {kCardWidth, kCardHeight},
                 {-kMargin, -(kStripHeight / 2.0f)});
}

// The stand is looked up by path at the time of the call, so the garage room has to be in the
// scene before the panels are built.
engine::GameObject* CarPlace() { return engine::GameObject::Find(kCarPlace); }

// Over the menu and the tutorial's hints, under the advert cards and notices.
constexpr int kPurchaseCanvasOrder = 850;
constexpr Vector2 kQuestionSize{560, 230};

// The one question every shop asks before it spends money, built with the
// first shop that needs it.
PurchaseDialog* MenuPurchaseDialog() {
    if (engine::GameObject* built = engine::GameObject::Find("PurchaseCanvas")) {
        return built->GetComponent<PurchaseDialog>();
    }
    engine::GameObject* canvas = CreateCanvas("PurchaseCanvas", kPurchaseCanvasOrder);
    auto* dialog = canvas->AddComponent<PurchaseDialog>();
    ButtonSounds* sounds = AddButtonSounds(canvas);
    RectTransform* veil = CreateStretchedRect("Question", canvas->transform());
    AddImage(veil, Hex(0x05070B, 0.8f));  // takes the clicks meant for what is behind
    engine::Image* card =
        Panel("Card", veil->transform(), {0.5f, 0.5f}, kQuestionSize, {}, kRaised);
    engine::Text* question = AddText(Rect("Words", card->transform(), {0.5f, 1.0f},
                                          {kQuestionSize.x - 2 * kMargin, 110}, {0, -kMargin}),
                                     "", 24, kText);
    question->fontStyle = engine::FontStyle::Bold;
    const Vector2 buttonSize{(kQuestionSize.x - 3 * kMargin) / 2, 64};
    engine::Button* cancel = CaptionButton("CancelBuy", card->transform(), {0.0f, 0.0f}, buttonSize,
                                           {kMargin, kMargin}, "shop.confirm.cancel", 22);
    engine::Button* confirm =
        CaptionButton("ConfirmBuy", card->transform(), {1.0f, 0.0f}, buttonSize,
                      {-kMargin, kMargin}, "shop.confirm.buy", 22, true);
    ClickSound(cancel, sounds);
    ClickSound(confirm, sounds, kPurchaseSound);
    cancel->onClick.Subscribe([ref = engine::Ref<PurchaseDialog>(dialog)] {
        if (ref) ref->Cancel();
    });
    confirm->onClick.Subscribe([ref = engine::Ref<PurchaseDialog>(dialog)] {
        if (ref) ref->Confirm();
    });
    dialog->panel = veil->gameObject();
    dialog->question = question;
    veil->gameObject()->SetActive(false);
    return dialog;
}

// The buy button asks first, and the card says in words above the button
// when the money does not reach.
void AskBeforeBuying(engine::Button* buy, Transform* card,
                     std::function<std::optional<PurchaseQuestion::Offer>()> offer,
                     std::function<void()> purchase) {
    auto* question = buy->gameObject()->AddComponent<PurchaseQuestion>();
    question->offer = std::move(offer);
    question->purchase = std::move(purchase);
    question->dialog = MenuPurchaseDialog();
    engine::Text* shortfall = AddText(Rect("Shortfall", card, {0.5f, 0.0f},
                                           {kCardWidth - 2 * kMargin, 22}, {0, kMargin + 68 + 2}),
                                      "", 16, kStop);
    shortfall->fontStyle = engine::FontStyle::Bold;
    shortfall->gameObject()->SetActive(false);
    question->shortfall = shortfall;
    buy->onClick.Subscribe([ref = engine::Ref<PurchaseQuestion>(question)] {
        if (ref) ref->Click();
    });
}

// Makes the language key for a part from its type name in lower case: a type named "Gearbox" gives
// "shop.part.gearbox". The language tables must have a key for each name spelled this way.
std::string PartKey(CarPart::PartType type) {
    std::string name(CarPart::PartTypeName(type));
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "shop.part." + name;
}

}  // namespace

engine::GameObject* BuildSalonPanel(engine::Transform* canvas) {
    Transform* root = CreateStretchedRect("salonPanel", canvas)->transform();
    engine::GameObject* panel = root->gameObject();
    ButtonSounds* sounds = AddButtonSounds(panel);
    auto* controller = panel->AddComponent<ZK_CarSalonController>();
    auto* stats = panel->AddComponent<ZK_CarSalonStats>();
    controller->SpawnObject = CarPlace();

    controller->backButton = Header(root, "shop.salon", sounds);

    Transform* card = Card(root, "SalonCard")->transform();
    Label("TierCaption", card, "shop.tier.caption", 14, {0.0f, 1.0f}, {200, 20}, {kMargin, -22},
          kTextDim, true, engine::TextAnchor::MiddleLeft);
    Transform* tiers =
        Rect("tiersHolder", card, {0.0f, 1.0f}, {kCardWidth - 2 * kMargin, 80}, {kMargin, -48})
            ->transform();
    controller->tiersHolder = tiers->gameObject();
    const float tierWidth = (kCardWidth - 2 * kMargin - 2 * 12) / 3.0f;
    for (int tier = 1; tier <= 3; ++tier) {
        engine::Button* button =
            FlatButton("Tier" + std::to_string(tier), tiers, {0.0f, 0.5f}, {tierWidth, 80},
                       {static_cast<float>(tier - 1) * (tierWidth + 12), 0}, kTile);
        engine::Image* badge =
            AddImage(Rect("Badge", button->transform(), {0.5f, 0.5f}, {52, 52}), Color::White());
        badge->raycastTarget = false;
        ShowMenuSprite(badge, kTierBadgeFolder + std::to_string(tier));
        if (!badge->sprite) {
            badge->color = Color::Clear();
            engine::Text* numeral = AddText(CreateStretchedRect("Numeral", button->transform()),
                                            std::string(tier, 'I'), 24, kText);
            numeral->fontStyle = engine::FontStyle::Bold;
            numeral->alignment = engine::TextAnchor::MiddleCenter;
        }
        // A locked tier dims its badge: the badge is what the button tints.
        button->SetTargetGraphic(badge->sprite ? static_cast<engine::Graphic*>(badge)
                                               : button->targetGraphic());
        engine::ColorBlock colors = button->colors();
        // Dimmed but still a badge one can read: the numeral says it is locked.
        colors.disabledColor = {0.75f, 0.75f, 0.78f, 1.0f};
        button->SetColors(colors);
        ClickSound(button, sounds);
        button->onClick.Subscribe([ref = engine::Ref<ZK_CarSalonController>(controller), tier] {
            if (ref) ref->SelectTier(tier);
        });
    }

    controller->CarName =
        Value("CarName", card, 30, {0.5f, 1.0f}, {kCardWidth - 2 * kMargin, 44}, {0, -140});
    StatRow engineRow = Stat(card, "EngineValue", "shop.engine", 196, kEngineBar);
    StatRow gearRow = Stat(card, "GearValue", "shop.gearbox", 262, kGearBar);
    StatRow weightRow = Stat(card, "GripValue", "shop.weight.caption", 328, kWeightBar);
    stats->EngineValue = engineRow.value;
    stats->EngineSliderValue = engineRow.fill;
    stats->GearValue = gearRow.value;
    stats->GearSliderValue = gearRow.fill;
    stats->GripValue = weightRow.value;
    stats->GripSliderValue = weightRow.fill;
    Label("MarkCaption", card, "shop.rating", 16, {0.0f, 1.0f}, {160, 26}, {kMargin, -404},
          kTextDim, true, engine::TextAnchor::MiddleLeft);
    stats->MarkValue = Value("MarkValue", card, 44, {1.0f, 1.0f}, {160, 52}, {-kMargin, -392},
                             kText, engine::TextAnchor::MiddleRight);

    engine::Button* buy = FlatButton("BuyCarButton", card, {0.5f, 0.0f},
                                     {kCardWidth - 2 * kMargin, 80}, {0, kMargin}, kAccent);
    stats->BuyCarButton = buy;
    stats->CarPrice = Value("CarPrice", buy->transform(), 26, {0.5f, 0.5f},
                            {kCardWidth - 2 * kMargin, 80}, {}, kOnAccent);
    // The chime goes with the yes; a car already owned is chosen at once.
    ClickSound(buy, sounds);
    AskBeforeBuying(
        buy, card,
        [ref = engine::Ref<ZK_CarSalonStats>(stats)]() -> std::optional<PurchaseQuestion::Offer> {
            const ZK_CarTemplate* car = ref ? ref->currentCar : nullptr;
            if (!car || car->CarStatus == ZK_CarTemplate::Status::Bought) return std::nullopt;
            return PurchaseQuestion::Offer{car->CarName, car->Price};
        },
        [ref = engine::Ref<ZK_CarSalonStats>(stats)] {
            if (ref) ref->HandleBuyButton();
        });

    // Closer together than the garage's, clear of the card on the right.
    auto [prev, next] = Arrows(root, "PrevCarButton", "NextCarButton", sounds, 170.0f);
    prev->onClick.Subscribe([ref = engine::Ref<ZK_CarSalonController>(controller)] {
        if (ref) ref->SpawnPrevCar();
    });
    next->onClick.Subscribe([ref = engine::Ref<ZK_CarSalonController>(controller)] {
        if (ref) ref->SpawnNextCar();
    });
    return panel;
}

engine::GameObject* BuildGaragePanel(engine::Transform* canvas) {
    Transform* root = CreateStretchedRect("garagePanel", canvas)->transform();
    OfferSlot(*root, SceneSlot::Garage);
    engine::GameObject* panel = root->gameObject();
    ButtonSounds* sounds = AddButtonSounds(panel);
    auto* controller = panel->AddComponent<ZK_GarageController>();
    controller->SpawnObject = CarPlace();
    Header(root, "shop.garage", sounds);

    Transform* select = CreateStretchedRect("CarSelectPanel", root)->transform();
    controller->CarSelectPanel = select->gameObject();
    // The top strip names the car on the stand here.
    Value("GarageCarName", select, 32, {0.5f, 0.0f}, {560, 44}, {0, 186});
    Label("Hint", select, "shop.garage.hint", 18, {0.5f, 0.0f}, {560, 28}, {0, 150}, kTextDim);
    auto [prev, next] = Arrows(select, "PrevButton", "NextButton", sounds);
    controller->PrevButton = prev;
    controller->NextButton = next;
    prev->onClick.Subscribe([ref = engine::Ref<ZK_GarageController>(controller)] {
        if (ref) ref->SpawnPrevCar();
    });
    next->onClick.Subscribe([ref = engine::Ref<ZK_GarageController>(controller)] {
        if (ref) ref->SpawnNextCar();
    });

    engine::Image* none = Panel("NoCarAvaiblePanel", root, {0.5f, 0.5f}, {560, 200}, {0, -20});
    Label("Title", none->transform(), "shop.nocar.title", 32, {0.5f, 1.0f}, {500, 44}, {0, -36},
          kText, true);
    Label("Body", none->transform(), "shop.nocar.body", 18, {0.5f, 1.0f}, {500, 56}, {0, -96},
          kTextDim);
    controller->NoCarAvaiblePanel = none->gameObject();
    none->gameObject()->SetActive(false);

    // The final victory screen, once in a career, over everything else of
    // the menu: a canvas of its own above the menu's.
    engine::GameObject* finalCanvas = CreateCanvas("FinishCanvas", 20);
    Transform* finishScreen =
        CreateStretchedRect("FinishScreen", finalCanvas->transform())->transform();
    RectTransform* finishRect = CreateStretchedRect("finishGamePanel", finishScreen);
    AddImage(finishRect, kDim);
    Transform* finish = finishRect->transform();
    auto* typing = finish->gameObject()->AddComponent<FinishGamePanel>();
    // Typed out in the language of the run the career ended in.
    typing->titleText = XLocalization::Get("menu.finish.title");
    typing->messageText = XLocalization::Get("menu.finish.message");
    typing->smallPrintText = XLocalization::Get("menu.finish.credits");
    typing->title = Value("title", finish, 48, {0.5f, 0.5f}, {1000, 70}, {0, 200}, kAccent);
    typing->message =
        AddText(Rect("message", finish, {0.5f, 0.5f}, {900, 300}, {0, -10}), "", 22, kText);
    // Lines stay where they are typed as the message grows downwards.
    typing->message->alignment = engine::TextAnchor::UpperCenter;
    typing->smallPrint =
        AddText(Rect("smallPrint", finish, {0.5f, 0.0f}, {900, 30}, {0, 40}), "", 14, kTextDim);
    typing->smallPrint->alignment = engine::TextAnchor::MiddleCenter;
    auto* keys = finish->gameObject()->AddComponent<engine::AudioSource>();
    keys->clip = Clip(kKeyClickSound);
    keys->outputAudioMixerGroup = GameMixerGroup(kUiGroup);
    typing->AudioSource = keys;
    finish->gameObject()->SetActive(false);

    // The scene-level garage watches for the end of the career; it goes on
    // the garage room, which is there from the start.
    engine::GameObject* room = engine::GameObject::Find("Garage");
    if (!room) room = engine::GameObject::Create("Garage");
    room->AddComponent<Garage>()->finishGamePanel = finish->gameObject();
    return panel;
}

engine::GameObject* BuildWorkshopPanel(engine::Transform* canvas) {
    Transform* root = CreateStretchedRect("workshopPanel", canvas)->transform();
    OfferSlot(*root, SceneSlot::Workshop);
    engine::GameObject* panel = root->gameObject();
    ButtonSounds* sounds = AddButtonSounds(panel);
    auto* workshop = panel->AddComponent<WorkshopManager>();
    // The car being upgraded stays on the stand.
    panel->AddComponent<ShowcaseCar>()->stand = CarPlace();
    Header(root, "shop.workshop", sounds);

    // The part buttons: tiles in two columns on the left, thumb-sized, so
    // the seven fit between the header and the safe margin. Each button's
    // own image is the part's icon (a step darker until chosen), so the
    // tile behind it is a sibling drawn first.
    constexpr float kTileSize = 80.0f;
    constexpr float kTileGap = 8.0f;
    constexpr float kTileWidth = kTileSize + 136.0f;  // the icon and the part's name, German too
    constexpr std::size_t kColumns = 2;
    constexpr std::array<CarPart::PartType, CarPart::kPartTypeCount> kParts = {
        CarPart::PartType::Engine, CarPart::PartType::Turbo,   CarPart::PartType::Gearbox,
        CarPart::PartType::Nitro,  CarPart::PartType::Exhaust, CarPart::PartType::Wheels,
        CarPart::PartType::Body};
    const std::size_t rows = (kParts.size() + kColumns - 1) / kColumns;
    const float columnHeight = static_cast<float>(rows) * (kTileSize + kTileGap) - kTileGap;
    const float gridWidth = static_cast<float>(kColumns) * (kTileWidth + kTileGap) - kTileGap;
    // Below the back button.
    const Vector2 columnAt{kMargin, -(kHeaderTop + 80 + 16)};
    Transform* tiles =
        Rect("PartTiles", root, {0.0f, 1.0f}, {gridWidth, columnHeight}, columnAt)->transform();
    Transform* parts =
        Rect("partsPanel", root, {0.0f, 1.0f}, {gridWidth, columnHeight}, columnAt)->transform();
    workshop->partsPanel = parts->gameObject();
    auto* chosen = panel->AddComponent<ChosenPartMark>();
    chosen->workshop = workshop;
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        const std::string type(CarPart::PartTypeName(kParts[i]));
        const float x = static_cast<float>(i % kColumns) * (kTileWidth + kTileGap);
        const float y = -static_cast<float>(i / kColumns) * (kTileSize + kTileGap);
        engine::Image* tile =
            Panel(type + "Tile", tiles, {0.0f, 1.0f}, {kTileWidth, kTileSize}, {x, y}, kTile);
        tile->raycastTarget = false;
        engine::Image* mark =
            Panel("Chosen", tile->transform(), {1.0f, 0.5f}, {6, kTileSize}, {}, kAccent);
        mark->raycastTarget = false;
        mark->gameObject()->SetActive(false);
        chosen->marks.emplace_back(mark->gameObject());
        Label("Name", tile->transform(), PartKey(kParts[i]), 18, {0.0f, 0.5f},
              {kTileWidth - kTileSize - 16, 30}, {kTileSize + 10, 0}, kText, true,
              engine::TextAnchor::MiddleLeft);
        engine::Image* icon = AddImage(
            Rect(type, parts, {0.0f, 1.0f}, {kTileSize, kTileSize}, {x, y}), Color::White());
        ShowMenuSprite(icon, kPartIconFolder + type);
        auto* button = icon->gameObject()->AddComponent<engine::Button>();
        ClickSound(button, sounds);
        button->onClick.Subscribe([ref = engine::Ref<WorkshopManager>(workshop),
                                   object = engine::Ref<engine::GameObject>(icon->gameObject())] {
            if (ref && object) ref->SelectImprovment(object.Get());
        });
    }

    Transform* card = Card(root, "WorkshopCard")->transform();
    workshop->mainImage =
        AddImage(Rect("mainImage", card, {0.5f, 1.0f}, {128, 128}, {0, -24}), Color::White());
    workshop->mainImage->raycastTarget = false;
    workshop->mainText =
        Value("mainText", card, 32, {0.5f, 1.0f}, {kCardWidth - 2 * kMargin, 44}, {0, -160});
    workshop->partLevel = Value("partLevel", card, 20, {0.5f, 1.0f}, {kCardWidth - 2 * kMargin, 30},
                                {0, -206}, kTextDim);
    const float inner = kCardWidth - 2 * kMargin;
    const std::array<std::pair<const char*, const char*>, 3> gains = {
        std::pair{"engineImprovment", "shop.gain.engine"},
        std::pair{"gearboxImprovment", "shop.gain.gearbox"},
        std::pair{"weightImprovment", "shop.gain.weight"}};
    std::array<engine::Text*, 3> gainTexts{};
    for (std::size_t i = 0; i < gains.size(); ++i) {
        const float top = 262 + static_cast<float>(i) * 44;
        Label(std::string(gains[i].first) + "Caption", card, gains[i].second, 16, {0.0f, 1.0f},
              {inner * 0.6f, 30}, {kMargin, -top}, kTextDim, true, engine::TextAnchor::MiddleLeft);
        engine::Text* dash =
            Value(std::string(gains[i].first) + "None", card, 22, {1.0f, 1.0f}, {inner * 0.4f, 30},
                  {-kMargin, -top}, kTextDim, engine::TextAnchor::MiddleRight);
        dash->text = "\u2013";
        gainTexts[i] = Value(gains[i].first, card, 22, {1.0f, 1.0f}, {inner * 0.4f, 30},
                             {-kMargin, -top}, kText, engine::TextAnchor::MiddleRight);
        auto* none = card->gameObject()->AddComponent<DashWhileEmpty>();
        none->value = gainTexts[i];
        none->dash = dash->gameObject();
    }
    workshop->engineImprovment = gainTexts[0];
    workshop->gearboxImprovment = gainTexts[1];
    workshop->weightImprovment = gainTexts[2];

    engine::Button* buy =
        FlatButton("buyButton", card, {0.5f, 0.0f}, {inner, 80}, {0, kMargin}, kAccent);
    workshop->buyButton = buy;
    workshop->priceText =
        Value("priceText", buy->transform(), 26, {0.5f, 0.5f}, {inner, 80}, {}, kOnAccent);
    ClickSound(buy, sounds);
    AskBeforeBuying(
        buy, card,
        [ref = engine::Ref<WorkshopManager>(workshop)]() -> std::optional<PurchaseQuestion::Offer> {
            if (!ref || !WorkshopManager::HasOffer(ref->car, ref->part)) return std::nullopt;
            const CarPart& part = *ref->part;
            const auto level = static_cast<std::size_t>(part.upgradeLevel + 1);
            return PurchaseQuestion::Offer{
                PurchaseQuestion::PartLevelWords(PartWord(part.partType), part.upgradeLevel + 2),
                part.upgradePrices[level]};
        },
        [ref = engine::Ref<WorkshopManager>(workshop)] {
            if (ref) ref->BuyImprovment();
        });

    // The arrows step through the parts; they sit either side of the big
    // picture.
    for (int side = 0; side < 2; ++side) {
        engine::Button* arrow =
            FlatButton(side == 0 ? "PrevPartButton" : "NextPartButton", card, {0.5f, 1.0f},
                       {80, 80}, {side == 0 ? -130.0f : 130.0f, -60});
        engine::Text* glyph = AddText(CreateStretchedRect("Glyph", arrow->transform()),
                                      side == 0 ? "\u25C0" : "\u25B6", 24, kText);
        glyph->alignment = engine::TextAnchor::MiddleCenter;
        glyph->raycastTarget = false;
        ClickSound(arrow, sounds);
        arrow->onClick.Subscribe([ref = engine::Ref<WorkshopManager>(workshop), side] {
            if (!ref) return;
            if (side == 0) {
                ref->PrevImprovment();
            } else {
                ref->NextImprovment();
            }
        });
    }
    return panel;
}

// Builds the sound button and ties it to the SettingsUI found on the button's object or above it.
// That component therefore has to be in place before this is called; without one the button is
// still made and returned, but a click changes nothing.
engine::GameObject* BuildSoundButton(engine::Transform* parent) {
    engine::Image* face =
        AddImage(Rect("SoundButton", parent, {0.5f, 0.5f}, {88, 88}), Color::White());
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    // Both pictures are loaded up front, and the settings component receives the two of them so it
    // can swap them.
    std::shared_ptr<engine::Sprite> on = LoadMenuSprite(kSoundOnIconPath);
    std::shared_ptr<engine::Sprite> off = LoadMenuSprite(kSoundOffIconPath);
    face->sprite = on;
    // With no picture the face would be a bare white square, so it takes the colour of a raised
    // button.
    if (!on) face->color = kRaised;
    // The settings panel's component follows the master mute, which the
    // game keeps across restarts.
    if (SettingsUI* settings = face->gameObject()->GetComponentInParent<SettingsUI>()) {
        // The component gets the same image that carries the Button, so the face itself shows
        // whether the sound is on.
        settings->SoundImage = face;
        settings->SoundOnSprite = on;
        settings->SoundOffSprite = off;
        button->onClick.Subscribe([ref = engine::Ref<SettingsUI>(settings)] {
            if (ref) ref->ChangeAudioStatus();
        });
    }
    return face->gameObject();
}

}  // namespace content
