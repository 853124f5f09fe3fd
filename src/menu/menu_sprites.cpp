/*
 * Checks that a picture exists before loading it, and remembers for the whole run which missing
 * paths were reported.
 */
#include "menu/menu_sprites.h"

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

std::shared_ptr<engine::Sprite> LoadMenuSprite(std::string_view path) {
    if (!engine::Resources::Exists(path)) {
        // std::less<> lets find compare a string_view directly, so a repeated path builds no
        // string.
        static std::set<std::string, std::less<>> reported;
        if (reported.find(path) == reported.end()) {
            reported.emplace(path);
            engine::Log::Warning("MENU: no picture at \"" + std::string(path) +
                                 "\"; the image stays plain");
        }
        return nullptr;
    }
    return engine::Resources::Load<engine::Sprite>(path);
}

void ShowMenuSprite(engine::Image* image, std::string_view path) {
    if (!image) return;
    // A missing picture assigns null, which also clears the one shown before.
    image->sprite = LoadMenuSprite(path);
}
