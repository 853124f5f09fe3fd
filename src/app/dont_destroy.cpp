/*
 * Marks its object in Awake to outlive scene loads.
 */
#include "app/dont_destroy.h"

#include "engine/core/world.h"

void DontDestroy::Awake() { engine::DontDestroyOnLoad(gameObject()); }
