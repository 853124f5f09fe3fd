/*
 * Builds the two advert cards in code and registers them as prefabs under the paths the local
 * provider uses. A prefab's build function receives an empty root, on which BuildCardFrame puts
 * the canvas, backdrop, panel, header and text. The interstitial or rewarded builder then adds its
 * own controls and stores pointers to them in the root's AdCard. What the text says depends on the
 * turn taken from ad_card_pages, which both kinds of card draw on.
 */
#include "content/services/advert_cards.h"

#include <array>
#include <memory>
#include <string>

#include "app/advertising/ad_card.h"
#include "app/advertising/ad_card_pages.h"
#include "app/advertising/local_ad_provider.h"
#include "content/localization/localized_text.h"
#include "content/services/services_ui.h"
#include "content/ui_builder.h"
#include "engine/core/animation_curve.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "uikit/x_tween_position.h"
#include "uikit/x_tween_scale.h"

namespace content {

namespace {

using engine::Vector2;
using namespace services;

// The size comes from the header: a key too many fails to compile, but one too few would leave an
// empty key at the end.
constexpr std::array<std::string_view, kRacingTipCount> kTipKeys{
    "ads.tip.launch", "ads.tip.shift",   "ads.tip.nitro",   "ads.tip.workshop",
    "ads.tip.weight", "ads.tip.chapter", "ads.tip.tickets",
};

constexpr Vector2 kCardSize{760, 440};
constexpr float kArrival = 0.2f;  // seconds: the card settles in, ease-out

void MakeCanvasOn(engine::GameObject& root) {
    root.SetLayer(engine::Layers::kUI);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->sortingOrder = kServiceCanvasOrder;
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;  // as every other canvas
}

// Settles from slightly small to full size as it arrives.
void AddArrival(engine::GameObject* card) {
    auto* pop = card->AddComponent<XTweenScale>();
    pop->from = {0.92f, 0.92f, 1.0f};
    pop->to = {1.0f, 1.0f, 1.0f};
    pop->duration = kArrival;
    // The curve leaves at slope 2 and arrives flat. Halfway, at 0.1 s, three quarters of the
    // growth is done, so the scale is already 0.98.
    pop->animationCurve = engine::AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}});
}

// Speed streaks running across the card's header for as long as it shows.
void AddStreaks(engine::Transform* header) {
    struct Streak {
        float y;
        float width;
        float seconds;
        float delay;
    };
    // Above and below the title's letters, never through them.
    constexpr Streak kStreaks[] = {
        {30, 220, 1.1f, 0.0f}, {-27, 140, 0.8f, 0.3f}, {-35, 260, 1.4f, 0.6f}};
    int i = 0;
    for (const Streak& s : kStreaks) {
        // Starts at x = -600, left of the card's edge at -380, so a streak waiting out its delay
        // stays out of sight.
        engine::RectTransform* rect = CreateRect("Streak" + std::to_string(i++), header,
                                                 {0.5f, 0.5f}, {s.width, 4}, {-600, s.y});
        // Decoration only, so it must not catch clicks.
        AddImage(rect, Hex(0xFF8A1F, 0.35f))->raycastTarget = false;
        auto* run = rect->gameObject()->AddComponent<XTweenPosition>();
        // Each run begins and ends a full streak width beyond the card's edges, so the jump back
        // to the start is never seen. The 220 wide streak goes from -600 to 600 in 1.1 seconds.
        run->from = {-kCardSize.x / 2 - s.width, s.y, 0};
        run->to = {kCardSize.x / 2 + s.width, s.y, 0};
        run->duration = s.seconds;
        run->startDelay = s.delay;
        run->playStyle = XTweener::Style::Loop;
        // Constant speed; easing would make the streaks slow down near the edges.
        run->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    }
}

// What the builders need from the frame: the AdCard to wire controls into and the panel to parent
// them to.
struct CardParts {
    AdCard* card;
    engine::RectTransform* panel;
};

// The interstitial's title and body are its turn's page, or a racing tip;
// the rewarded card keeps its own title over them.
CardParts BuildCardFrame(engine::GameObject& root, std::string_view titleKey, bool interstitial) {
    // Comes first because it gives the root the RectTransform that the stretched backdrop and the
    // panel are laid out against.
    MakeCanvasOn(root);
    auto* card = root.AddComponent<AdCard>();
    // The backdrop takes every click, so nothing under the card can be used.
    AddImage(CreateStretchedRect("Backdrop", root.transform()), Hex(0x0B0F17, 0.92f));

    engine::RectTransform* panel =
        CreateRect("Card", root.transform(), {0.5f, 0.5f}, kCardSize, {});
    AddImage(panel, kPanel);
    // Clips children to the card; without it the streaks would be seen sliding across the backdrop
    // on both sides.
    panel->gameObject()->AddComponent<engine::RectMask2D>();
    AddArrival(panel->gameObject());

    engine::RectTransform* header =
        CreateRect("Header", panel->transform(), {0.5f, 1.0f}, {kCardSize.x, 84}, {});
    AddImage(header, kRaised);
    AddStreaks(header->transform());
    // A turn is taken for a rewarded card too, which uses its tip but ignores its page.
    const ad_card_pages::Turn turn = ad_card_pages::Next();
    const bool page = interstitial && turn.page;
    engine::RectTransform* titleRect =
        CreateRect("Title", header->transform(), {0.5f, 0.5f}, {kCardSize.x - 48, 60}, {});
    // A page carries its own finished words, so they are shown as they are; otherwise the title is
    // looked up by language key. The body below makes the same choice.
    engine::Text* title = page ? AddText(titleRect, turn.page->title, 32, kText)
                               : AddLocalizedText(titleRect, titleKey, 32, kText);
    title->fontStyle = engine::FontStyle::Bold;

    engine::RectTransform* bodyRect =
        CreateRect("Tip", panel->transform(), {0.5f, 0.5f}, {kCardSize.x - 96, 170}, {0, 10});
    engine::Text* body = page ? AddText(bodyRect, turn.page->body, 22, kText)
                              : AddLocalizedText(bodyRect, RacingTipKey(turn.tip), 22, kText);
    // The body is 664 units wide, and a longer text has to break into lines rather than run off
    // the card.
    body->horizontalOverflow = engine::HorizontalWrap::Wrap;
    return {card, panel};
}

void BuildInterstitial(engine::GameObject& root) {
    CardParts parts = BuildCardFrame(root, "ads.tip_title", true);
    engine::Transform* panel = parts.panel->transform();
    parts.card->closeButton = MakeServiceButton("closeButton", panel, {0.5f, 0.0f}, {240, 80},
                                                {0, 28}, "ads.close", kAccent, 24);
    engine::Text* countdown = AddText(
        CreateRect("countdownText", panel, {1.0f, 0.0f}, {60, 60}, {-28, 28}), "", 26, kTextDim);
    // The text starts blank and is filled through the card's countdownText pointer.
    countdown->fontStyle = engine::FontStyle::Bold;
    parts.card->countdownText = countdown;
}

// Sets no closeButton, just as the interstitial sets no progressBar or skipButton, so code working
// on an AdCard cannot count on all of them being there.
void BuildRewarded(engine::GameObject& root) {
    CardParts parts = BuildCardFrame(root, "ads.reward_title", false);
    engine::Transform* panel = parts.panel->transform();

    // Heights are measured from the card's lower edge: the skip button covers 20 to 100, the
    // progress bar 110 to 124, and this line starts at 134. Moving one means checking the others.
    engine::Text* reward = AddLocalizedText(
        CreateRect("Reward", panel, {0.5f, 0.0f}, {320, 40}, {0, 134}), "ads.reward", 26, kNitro);
    reward->fontStyle = engine::FontStyle::Bold;

    // Clear of the thumb-sized skip button below.
    engine::RectTransform* trough =
        CreateRect("progressTrough", panel, {0.5f, 0.0f}, {kCardSize.x - 96, 14}, {0, 110});
    AddImage(trough, kRaised);
    engine::Image* bar = AddImage(CreateStretchedRect("progressBar", trough->transform()), kNitro);
    // Progress is shown by revealing part of a full-width image, so the bar's rectangle never
    // needs resizing.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->SetFillAmount(0.0f);
    parts.card->progressBar = bar;

    engine::Text* countdown = AddText(
        CreateRect("countdownText", panel, {0.0f, 0.0f}, {200, 60}, {48, 18}), "", 24, kTextDim);
    countdown->alignment = engine::TextAnchor::MiddleLeft;
    parts.card->countdownText = countdown;
    parts.card->skipButton = MakeServiceButton("skipButton", panel, {1.0f, 0.0f}, {180, 80},
                                               {-48, 20}, "ads.skip", kRaised, 22);
}

void RegisterCard(std::string_view path, void (*build)(engine::GameObject&)) {
    // The path is copied into a string for the registry, and the lambda holds just the function
    // pointer, so neither depends on the caller's data after this returns.
    engine::Resources::Register(std::string(path), [build] {
        auto prefab = std::make_shared<engine::Prefab>();
        prefab->build = build;
        return prefab;
    });
}

}  // namespace

std::string_view RacingTipKey(int index) {
    const int n = static_cast<int>(kTipKeys.size());
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
    // then 6, the last tip. An index of 8 gives 1, the second tip.
    return kTipKeys[static_cast<std::size_t>(((index % n) + n) % n)];
}

void RegisterAdvertCards() {
    // The paths are the provider's own constants, so registration and lookup cannot drift apart.
    // This has to run before the provider first asks for a card.
    RegisterCard(LocalAdProvider::kInterstitialPrefab, &BuildInterstitial);
    RegisterCard(LocalAdProvider::kRewardedPrefab, &BuildRewarded);
}

}  // namespace content
