/*
 * Builds a modal question over the menu and runs it from one component that outlasts scene
 * changes. BuildQuitDialog creates the canvas, hangs the component on it and hands it the shade
 * object as `dialog`; opening and closing only switch that object's active state, which is also
 * the sole record of whether the question is showing. Update turns Escape into open or close while
 * the menu is the active scene, and the two buttons call Close or QuitGame.
 */
#include "content/quit_dialog.h"

#include "app/startup.h"
#include "content/localization/localized_text.h"
#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {
namespace {

constexpr TextRow kRows[] = {
    {"quit.ask", "Quit Shiftpoint?", "Shiftpoint beenden?"},
    {"quit.note", "Your progress is saved.", "Dein Fortschritt wird gespeichert."},
    {"quit.yes", "QUIT", "BEENDEN"},
    {"quit.no", "KEEP PLAYING", "WEITERSPIELEN"},
};

// Above the menu, its tutorial hints and the save notice.
constexpr int kCanvasOrder = 1100;

const engine::Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
const engine::Color kPanel{0x1F / 255.0f, 0x27 / 255.0f, 0x35 / 255.0f, 1.0f};
const engine::Color kAccent{0.98f, 0.55f, 0.1f, 1.0f};
const engine::Color kQuiet{0x2A / 255.0f, 0x33 / 255.0f, 0x44 / 255.0f, 1.0f};
const engine::Color kText{0xF2 / 255.0f, 0xF4 / 255.0f, 0xF8 / 255.0f, 1.0f};
const engine::Color kDark{0.06f, 0.07f, 0.1f, 1.0f};
const engine::Color kMuted{0.62f, 0.66f, 0.74f, 1.0f};

// The 210-wide buttons sit at x offsets -115 and 115, so their centres are 230 apart and a gap of
// 20 stays between them.
engine::Button* AddButton(engine::Transform* parent, const char* name, const char* key,
                          engine::Vector2 offset, engine::Color fill, engine::Color label) {
    engine::RectTransform* rect =
        CreateRect(name, parent, {0.5f, 0.0f}, {210, 80}, offset);  // thumb-sized
    AddImage(rect, fill);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    engine::Text* text =
        AddLocalizedText(CreateStretchedRect("Label", rect->transform()), key, 22, label);
    text->alignment = engine::TextAnchor::MiddleCenter;
    // The label stretches over the whole button, so it must let presses through to the filled
    // image beneath.
    text->raycastTarget = false;
    text->fontStyle = engine::FontStyle::Bold;
    return button;
}

}  // namespace

// The span points into a static table, so callers may hold it for the whole run.
std::span<const TextRow> QuitTexts() { return kRows; }

QuitDialog* QuitDialog::Instance = nullptr;

void QuitDialog::Awake() {
    isInstance_ = engine::KeepFirstInstance(Instance, this);
    if (!isInstance_) return;
    if (dialog) dialog->SetActive(false);
}

void QuitDialog::OnDestroy() {
    // A duplicate that lost to the first instance must not clear the pointer to the one still in
    // use.
    if (isInstance_) Instance = nullptr;
}

bool QuitDialog::IsOpen() const { return dialog && dialog->activeSelf(); }

void QuitDialog::Open() {
    if (dialog) dialog->SetActive(true);
}

void QuitDialog::Close() {
    if (dialog) dialog->SetActive(false);
}

void QuitDialog::QuitGame() {
    Close();
    engine::World& world = gameObject()->world();
    // A second press while the quit is pending ends here, so the focus loss is not signalled
    // twice.
    if (world.QuitRequested()) return;
    world.SetApplicationFocus(false);
    world.Quit();
}

void QuitDialog::Update() {
    const bool inMenu = engine::SceneManager::ActiveSceneName() == Startup::kMenuScene;
    if (!inMenu) {
        // The canvas outlives the menu, so a question left open would otherwise hang over the next
        // scene.
        if (IsOpen()) Close();
    } else if (wasInMenu_ && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (IsOpen()) {
            Close();
        } else {
            Open();
        }
    }
    // Stored last, so the test above sees the previous update's value: the first update in the
    // menu ignores Escape, the second accepts it.
    wasInMenu_ = inMenu;
}

void BuildQuitDialog() {
    engine::GameObject* canvas = CreateCanvas("QuitCanvas", kCanvasOrder);
    // The component sits on the canvas, not on the shade, so hiding the dialog leaves its own
    // object active to hear Escape.
    auto* quit = canvas->AddComponent<QuitDialog>();
    // The shade takes every click, so the menu waits behind the question.
    engine::RectTransform* shade = CreateStretchedRect("Dialog", canvas->transform());
    AddImage(shade, kShade);
    engine::RectTransform* panel =
        CreateRect("Panel", shade->transform(), {0.5f, 0.5f}, {520, 250});
    AddImage(panel, kPanel);
    AddImage(CreateRect("Stripe", panel->transform(), {0.5f, 1.0f}, {520, 6}), kAccent)
        ->raycastTarget = false;
    engine::Text* title =
        AddLocalizedText(CreateRect("Title", panel->transform(), {0.5f, 1.0f}, {460, 48}, {0, -40}),
                         "quit.ask", 30, kText);
    title->alignment = engine::TextAnchor::MiddleCenter;
    title->fontStyle = engine::FontStyle::Bold;
    title->raycastTarget = false;
    engine::Text* note =
        AddLocalizedText(CreateRect("Note", panel->transform(), {0.5f, 1.0f}, {460, 30}, {0, -90}),
                         "quit.note", 18, kMuted);
    note->alignment = engine::TextAnchor::MiddleCenter;
    note->raycastTarget = false;
    AddButton(panel->transform(), "KeepPlaying", "quit.no", {-115, 30}, kQuiet, kText)
        ->onClick.Subscribe([quit] { quit->Close(); });
    AddButton(panel->transform(), "Quit", "quit.yes", {115, 30}, kAccent, kDark)
        ->onClick.Subscribe([quit] { quit->QuitGame(); });
    quit->dialog = shade->gameObject();
    // Hidden here as well, since Awake can hide the dialog only if the pointer is already set when
    // it runs.
    shade->gameObject()->SetActive(false);
}

}  // namespace content
