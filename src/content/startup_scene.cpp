#include "app/dont_destroy.h"
#include "app/game_state_manager.h"
#include "app/main_thread_queue.h"
#include "app/save_notice.h"
#include "app/sound_control.h"
#include "app/sound_control_notice.h"
#include "app/startup.h"
#include "content/game_mixer.h"
#include "content/localization/language_tables.h"
#include "content/localization/localized_text.h"
#include "content/quit_dialog.h"
#include "content/scenes.h"
#include "content/services/service_objects.h"
#include "content/ui_builder.h"
#include "data/data_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {
namespace {
const engine::Color kBackground{0.05f, 0.06f, 0.09f, 1.0f};
const engine::Color kAccent{0.98f, 0.55f, 0.1f, 1.0f};
const engine::Color kTrough{0.18f, 0.19f, 0.23f, 1.0f};
}  // namespace

namespace {

// The notice of a save that failed or a file that could not be read: an
// overlay above every screen for the whole run, below the top strip, where it
// covers no control and takes no click.
void BuildSaveNoticeOverlay() {
    const engine::Color kPanel{0x1F / 255.0f, 0x27 / 255.0f, 0x35 / 255.0f, 0.96f};
    const engine::Color kStop{1.0f, 0x3B / 255.0f, 0x3B / 255.0f, 1.0f};
    const engine::Color kText{0xF2 / 255.0f, 0xF4 / 255.0f, 0xF8 / 255.0f, 1.0f};
    engine::GameObject* overlay = CreateCanvas("SaveNoticeCanvas", 1000);
    auto* notice = overlay->AddComponent<SaveNotice>();
    engine::RectTransform* panel =
        CreateRect("noticePanel", overlay->transform(), {0.5f, 1.0f}, {820, 76}, {0, -80});
    AddImage(panel, kPanel)->raycastTarget = false;
    engine::RectTransform* stripe = CreateRect("Stripe", panel->transform(), {0.0f, 0.5f}, {6, 76});
    AddImage(stripe, kStop)->raycastTarget = false;
    engine::RectTransform* label =
        CreateRect("noticeText", panel->transform(), {0.5f, 0.5f}, {772, 68}, {6, 0});
    engine::Text* text = AddText(label, "", 18, kText);
    text->alignment = engine::TextAnchor::MiddleLeft;
    notice->noticePanel = panel->gameObject();
    notice->noticeText = text;
}

// The notice of a missing sound device: a small strip under the save
// notice's place, clear of the race's controls and the menu's tiles, that
// takes no click.
void BuildSoundNoticeOverlay() {
    const engine::Color kPanel{0x1F / 255.0f, 0x27 / 255.0f, 0x35 / 255.0f, 0.92f};
    const engine::Color kText{0xF2 / 255.0f, 0xF4 / 255.0f, 0xF8 / 255.0f, 1.0f};
    engine::GameObject* overlay = CreateCanvas("SoundNoticeCanvas", 1000);
    auto* notice = overlay->AddComponent<SoundNotice>();
    engine::RectTransform* panel =
        CreateRect("noticePanel", overlay->transform(), {0.5f, 1.0f}, {600, 36}, {0, -100});
    AddImage(panel, kPanel)->raycastTarget = false;
    engine::Text* text = AddText(
        CreateRect("noticeText", panel->transform(), {0.5f, 0.5f}, {580, 32}), "", 17, kText);
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    notice->noticePanel = panel->gameObject();
    notice->noticeText = text;
}

}  // namespace

void BuildStartupScene() {
    // Before any text is built, so the loading screen already speaks the
    // language the player chose.
    ApplySavedLanguage();
    // The marker that tells later scenes the start-up has run.
    engine::GameObject::Create("Scene0")->AddComponent<DontDestroy>();
    // Before the data manager, which applies the stored mute at the end of
    // its first frame through the access this installs.
    engine::GameObject::Create("SoundControl")->AddComponent<SoundControl>();
    engine::GameObject::Create("DataManager")->AddComponent<DataManager>()->audioMixer =
        &GameMixer();
    engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
    engine::GameObject::Create("MainThreadQueue")->AddComponent<MainThreadQueue>();
    BuildServiceObjects();

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = engine::Camera::kMainCameraTag;
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackground;

    engine::GameObject* canvas = CreateCanvas("LoadingCanvas");
    AddImage(CreateStretchedRect("Background", canvas->transform()), kBackground);
    AddText(CreateRect("Title", canvas->transform(), {0.5f, 0.6f}, {900, 140}), "SHIFTPOINT", 96,
            kAccent);
    AddLocalizedText(CreateRect("Hint", canvas->transform(), {0.5f, 0.42f}, {900, 40}),
                     "startup.loading", 28);
    engine::RectTransform* trough =
        CreateRect("LoadingBarBackground", canvas->transform(), {0.5f, 0.32f}, {640, 18});
    AddImage(trough, kTrough);
    engine::Image* bar = AddImage(CreateStretchedRect("LoadingBar", trough->transform()), kAccent);
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    // Empty from the first frame drawn, which comes before the loader starts.
    bar->SetFillAmount(0.0f);
    canvas->AddComponent<Startup>()->loadingBar = bar;

    BuildSaveNoticeOverlay();
    BuildSoundNoticeOverlay();
    BuildQuitDialog();
}

}  // namespace content
