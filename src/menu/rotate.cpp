/*
 * Scales the spin by frame time, so its speed ignores frame rate.
 */
#include "menu/rotate.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void ZK_Rotate::Update() { transform()->Rotate(v * engine::Time::DeltaTime()); }
