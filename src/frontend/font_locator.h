#pragma once
// Finds the game's TrueType font through fontconfig.

#include <string>

namespace frontend {

// The Debian package that carries the font the game asks for.
inline constexpr const char* kFontPackage = "fonts-dejavu-core";

// The file of "DejaVu Sans" (bold when asked), or an empty text when the
// installed fonts have no such family: fontconfig would otherwise substitute
// any font, and the game's layout is measured against this one.
std::string FindFontFile(bool bold = false);

}  // namespace frontend
