#include "app/dont_destroy.h"
#include "app/game_state_manager.h"
#include "app/main_thread_queue.h"
#include "app/sound_control.h"
#include "app/startup.h"
#include "content/game_mixer.h"
#include "content/localization/language_tables.h"
#include "content/localization/localized_text.h"
#include "content/scenes.h"
#include "content/services/service_objects.h"
#include "content/ui_builder.h"
#include "data/data_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace content {
namespace {
const engine::Color kBackground{0.05f, 0.06f, 0.09f, 1.0f};
const engine::Color kAccent{0.98f, 0.55f, 0.1f, 1.0f};
const engine::Color kTrough{0.18f, 0.19f, 0.23f, 1.0f};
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
    canvas->AddComponent<Startup>()->loadingBar = bar;
}

}  // namespace content
