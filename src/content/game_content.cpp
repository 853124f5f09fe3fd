/*
 * Runs the registration step of each content area in one call. The language step also loads the
 * default language, so it does more than register.
 */
#include "content/game_content.h"

#include "content/cars/car_models.h"
#include "content/localization/language_tables.h"
#include "content/pictures/pictures.h"
#include "content/scenes.h"
#include "content/services/advert_cards.h"
#include "content/sound_effects.h"
#include "content/sounds.h"

namespace content {

void RegisterGameContent() {
    RegisterScenes();
    RegisterCarModels();
    RegisterCarSounds();
    RegisterLanguageTables();
    RegisterAdvertCards();
    RegisterPictures();
    RegisterSoundEffects();
}

}  // namespace content
