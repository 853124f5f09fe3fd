#include "presentation/dashboard_controller.h"

DashboardController* DashboardController::Instance = nullptr;

void DashboardController::Awake() { Instance = this; }

void DashboardController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
