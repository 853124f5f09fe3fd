#include "tutorial/tutorial_manager.h"

#include "race/assembly/car_factory.h"

TutorialManager* TutorialManager::Instance = nullptr;

namespace {
bool ThirdStepReached() {
    return TutorialManager::Instance && TutorialManager::Instance->thirdStep;
}
}  // namespace

void TutorialManager::Awake() {
    if (Instance) return;
    Instance = this;
    ZK_CarFactory::TutorialThirdStep = ThirdStepReached;
}

void TutorialManager::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    ZK_CarFactory::TutorialThirdStep = nullptr;
}
