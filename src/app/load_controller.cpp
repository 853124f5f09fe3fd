/*
 * Runs a routine that waits, starts a background load with activation held back, then checks it
 * once a frame until done.
 */
#include "app/load_controller.h"

#include "engine/core/math.h"
#include "engine/core/scene_manager.h"

void LoadController::Start() { StartRoutine(LoadScene()); }

engine::Routine LoadController::LoadScene() {
    co_await engine::WaitForSeconds(3.0f);
    std::shared_ptr<engine::AsyncOperation> operation =
        engine::SceneManager::LoadSceneAsync(kSceneName);
    if (!operation) co_return;  // not in the build; the scene manager has logged it
    operation->allowSceneActivation = false;
    while (!operation->isDone) {
        // Treats 0.9 as full: 0.45 reads as 0.5, higher values clamp to 1.
        progress_ = engine::Clamp01(operation->progress / 0.9f);
        if (operation->progress == 0.9f) operation->allowSceneActivation = true;
        co_await engine::NextFrame();
    }
}
