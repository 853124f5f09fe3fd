#pragma once
// The game's own icon, as a home screen shows it: a rev counter's arc with
// the needle in the shift band, on the game's dark ground. Square, `size`
// pixels a side, opaque; the mark keeps inside the middle 80 %, so a
// launcher that rounds or circles the icon cuts nothing of it.

#include "content/pictures/raster.h"

namespace content {

Raster DrawAppIcon(int size);

}  // namespace content
