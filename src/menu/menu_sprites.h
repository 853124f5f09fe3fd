#pragma once
// Portraits and icons of the menu, looked up by resource path. The pictures
// are generated at start-up; when one is missing the image stays a plain
// shape, and the gap is logged once per path rather than every time a panel
// is shown.

#include <memory>
#include <string_view>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// The sprite at `path`, or empty.
std::shared_ptr<engine::Sprite> LoadMenuSprite(std::string_view path);
// Puts the sprite at `path` on the image (a missing one leaves it plain).
void ShowMenuSprite(engine::Image* image, std::string_view path);
