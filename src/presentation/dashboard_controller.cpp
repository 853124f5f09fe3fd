#include "presentation/dashboard_controller.h"

#include "engine/ui/image.h"
#include "race/drivetrain/drag_car_controller.h"

DashboardController* DashboardController::Instance = nullptr;

void DashboardController::Awake() {
    Instance = this;
    ZK_DragCarController::OnNitroGaugeChanged.Subscribe(this, &DashboardController::SetNitroFill);
}

void DashboardController::OnDestroy() {
    ZK_DragCarController::OnNitroGaugeChanged.Unsubscribe(this, &DashboardController::SetNitroFill);
    if (Instance == this) Instance = nullptr;
}

void DashboardController::SetNitroFill(float amount) {
    if (nitroFill) nitroFill->SetFillAmount(amount);
}
