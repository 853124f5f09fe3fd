#include "app/startup.h"

#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"

void Startup::Start() {
    if (loadingBar) loadingBar->SetFillAmount(0.0f);
    StartRoutine(FillLoadingBar());
}

engine::Routine Startup::FillLoadingBar() {
    // Real time: the bar fills even while the game's time scale is 0.
    while (loadingBar && loadingBar->fillAmount() <= 0.99f) {
        loadingBar->SetFillAmount(loadingBar->fillAmount() + 0.01f);
        co_await engine::WaitForSecondsRealtime(0.01f);
    }
    engine::SceneManager::LoadScene(kMenuScene);
}
