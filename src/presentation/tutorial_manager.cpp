/*
 * Keeps the first manager awakened as the shared instance until it is destroyed.
 */
#include "presentation/tutorial_manager.h"

TutorialManager* TutorialManager::Instance = nullptr;

void TutorialManager::Awake() {
    if (!Instance) Instance = this;
}

void TutorialManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
