#include "content/game_content.h"

#include "content/cars/car_models.h"
#include "content/scenes.h"
#include "content/sounds.h"

namespace content {

void RegisterGameContent() {
    RegisterScenes();
    RegisterCarModels();
    RegisterCarSounds();
}

}  // namespace content
