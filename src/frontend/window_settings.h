#pragma once
// The window's size and fullscreen state from the last time the game ran,
// kept in window.json in the data folder: a settings file of its own, not
// part of the saves, so losing or editing it costs no progress and a save
// copied to another machine does not carry a screen size with it.

#include <optional>
#include <string>

namespace frontend {

struct WindowSettings {
    int width = 1280;  // the window's size when not fullscreen
    int height = 720;
    bool fullscreen = false;
    bool operator==(const WindowSettings&) const = default;
};

// Sizes a window may take, in window coordinates.
inline constexpr int kMinWindowSide = 16;
inline constexpr int kMaxWindowSide = 16384;

std::string WindowSettingsPath(const std::string& dataDir);

// Nothing when the file is missing or not understood (the defaults then
// apply); a size outside the bounds above is not taken either.
std::optional<WindowSettings> LoadWindowSettings(const std::string& path);
bool SaveWindowSettings(const std::string& path, const WindowSettings& settings,
                        std::string* error);

}  // namespace frontend
