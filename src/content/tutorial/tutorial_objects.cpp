#include "content/tutorial/tutorial_objects.h"

#include <memory>
#include <string>
#include <string_view>

#include "app/dont_destroy.h"
#include "content/localization/localized_text.h"
#include "content/pictures/raster.h"
#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tutorial/tutorial_hint.h"
#include "tutorial/tutorial_line_assist.h"
#include "tutorial/tutorial_manager.h"
#include "uikit/x_tween_alpha.h"

namespace content {

namespace {

using engine::Vector2;

constexpr engine::Color kBubble = Hex(0x151B26, 0.96f);
constexpr engine::Color kText = Hex(0xF2F4F8);
constexpr engine::Color kAccent = Hex(0xFF8A1F);
constexpr engine::Color kGo = Hex(0x3BD16F);
constexpr engine::Color kNitro = Hex(0x35C8FF);

// Over the race screen and the menus, under the advert cards and notices.
constexpr int kTutorialCanvasOrder = 800;
// Wide enough for the longest German headline on one line.
constexpr Vector2 kBubbleSize{440, 96};
constexpr Vector2 kArrowSize{46, 30};
constexpr float kFrameWidth = 4.0f;

struct HintSpec {
    const char* name;
    const char* target;  // the control's object name on its screen
    std::string_view key;
    engine::Color accent;
    // Where the bubble hides the least of what the player reads beside it.
    TutorialHint::Side side = TutorialHint::Side::Above;
    // Controls the bubble must leave in sight.
    const char* keepClear[3] = {};
};

constexpr HintSpec kRaceHints[] = {
    {"RaceHint0", "Gas", "tutorial.race.gas", kAccent},
    {"RaceHint1", "Gas", "tutorial.race.wait", kAccent},
    // The world is frozen with the needle in the band: the player must see
    // the dial and the nitro button while reading.
    {"RaceHint2",
     "GearUp",
     "tutorial.race.shift",
     kGo,
     TutorialHint::Side::Above,
     {"Nitro", "GearDown", "Dashboard"}},
    {"RaceHint3", "Nitro", "tutorial.race.nitro", kNitro},
    {"RaceHint4", "Gas", "tutorial.race.finish", kAccent},
};

constexpr HintSpec kMenuHints[] = {
    {"MenuHint0", "storeButton", "tutorial.menu.salon", kAccent},
    // Beside the price, off the card: the player compares the figures above it.
    {"MenuHint1",
     "BuyCarButton",
     "tutorial.menu.buy",
     kGo,
     TutorialHint::Side::Left,
     {"SalonCard", "NextCarButton", "PrevCarButton"}},
    {"MenuHint2", "backButton", "tutorial.menu.back", kAccent},
    {"MenuHint3", "raceButton", "tutorial.menu.race", kAccent},
    // Over the showroom stand, not the ladder place or the prize.
    {"MenuHint4", "RankingButton", "tutorial.menu.ranked", kAccent, TutorialHint::Side::Right},
    {"MenuHint5", "StartButton", "tutorial.menu.start", kGo, TutorialHint::Side::Left},
};

// A white wedge pointing down, tinted by the image.
std::shared_ptr<engine::Sprite> ArrowSprite() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        Raster r(46, 30);
        r.Fill(shape::Grow(shape::Polygon({{6, 26}, {40, 26}, {23, 5}}), 2.0f),
               engine::Color::White());
        return engine::Sprite::Create(r.ToTexture("TutorialArrow"));
    }();
    return sprite;
}

engine::Image* Graphic(engine::RectTransform* rect, engine::Color color) {
    engine::Image* image = AddImage(rect, color);
    image->raycastTarget = false;  // a hint never takes the click it asks for
    return image;
}

// Four thin edges that follow the frame's size.
void BuildFrame(engine::RectTransform* frame, engine::Color accent) {
    struct Edge {
        const char* name;
        Vector2 min, max, size;
    };
    const Edge edges[] = {
        {"Top", {0, 1}, {1, 1}, {0, kFrameWidth}},
        {"Bottom", {0, 0}, {1, 0}, {0, kFrameWidth}},
        {"Left", {0, 0}, {0, 1}, {kFrameWidth, 0}},
        {"Right", {1, 0}, {1, 1}, {kFrameWidth, 0}},
    };
    for (const Edge& e : edges) {
        engine::RectTransform* edge = CreateRect(e.name, frame->transform(), {0.5f, 0.5f}, {});
        edge->SetAnchorMin(e.min);
        edge->SetAnchorMax(e.max);
        edge->SetPivot({(e.min.x + e.max.x) / 2, (e.min.y + e.max.y) / 2});
        edge->SetSizeDelta(e.size);
        edge->SetAnchoredPosition({});
        Graphic(edge, accent);
    }
    // Real time: the frame keeps pulsing while the world is frozen.
    auto* pulse = frame->gameObject()->AddComponent<XTweenAlpha>();
    pulse->from = 1.0f;
    pulse->to = 0.3f;
    pulse->duration = 0.55f;
    pulse->playStyle = XTweener::Style::PingPong;
    pulse->ignoreTimescale = true;
}

engine::GameObject* BuildHint(engine::Transform* canvas, const HintSpec& spec) {
    engine::RectTransform* root = CreateStretchedRect(spec.name, canvas);
    auto* hint = root->gameObject()->AddComponent<TutorialHint>();
    hint->targetName = spec.target;
    hint->preferredSide = spec.side;
    for (const char* name : spec.keepClear) {
        if (name) hint->keepClear.emplace_back(name);
    }

    engine::RectTransform* frame =
        CreateRect("Highlight", root->transform(), {0.5f, 0.5f}, {100, 100});
    BuildFrame(frame, spec.accent);
    hint->highlight = frame;

    engine::RectTransform* arrow = CreateRect("Arrow", root->transform(), {0.5f, 0.5f}, kArrowSize);
    Graphic(arrow, spec.accent)->sprite = ArrowSprite();
    hint->arrow = arrow;

    engine::RectTransform* bubble =
        CreateRect("Bubble", root->transform(), {0.5f, 0.5f}, kBubbleSize);
    Graphic(bubble, kBubble);
    Graphic(CreateRect("Stripe", bubble->transform(), {0.0f, 0.5f}, {6, kBubbleSize.y}),
            spec.accent);
    // A bold headline in the hint's colour over the line that explains it.
    const Vector2 inner = kBubbleSize - Vector2{40, 20};
    engine::Text* title = AddLocalizedText(
        CreateRect("Title", bubble->transform(), {0.5f, 1.0f}, {inner.x, 28}, {6, -12}), spec.key,
        20, spec.accent);
    title->fontStyle = engine::FontStyle::Bold;
    title->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* body = AddLocalizedText(
        CreateRect("Text", bubble->transform(), {0.5f, 0.0f}, {inner.x, inner.y - 30}, {6, 10}),
        std::string(spec.key) + ".body", 17, kText);
    body->alignment = engine::TextAnchor::UpperLeft;
    hint->bubble = bubble;

    root->gameObject()->SetActive(false);
    return root->gameObject();
}

}  // namespace

void BuildTutorialObjects() {
    engine::GameObject* canvas = CreateCanvas("TutorialCanvas", kTutorialCanvasOrder);
    canvas->AddComponent<DontDestroy>();

    engine::GameObject* director = engine::GameObject::Create("TutorialManager");
    auto* tutorial = director->AddComponent<TutorialManager>();
    director->AddComponent<TutorialLineAssist>();
    for (const HintSpec& spec : kRaceHints) {
        tutorial->tutorialSteps.emplace_back(BuildHint(canvas->transform(), spec));
    }
    for (const HintSpec& spec : kMenuHints) {
        tutorial->menuTutorialSteps.emplace_back(BuildHint(canvas->transform(), spec));
    }
}

}  // namespace content
