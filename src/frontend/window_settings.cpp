/*
 * Turns the window's size and fullscreen flag into a small JSON object and back. Loading checks
 * each value before it is used and gives nothing at all when either side of the size is in doubt.
 */
#include "frontend/window_settings.h"

#include <nlohmann/json.hpp>

#include "engine/io/text_file.h"

namespace frontend {

std::string WindowSettingsPath(const std::string& dataDir) { return dataDir + "/window.json"; }

std::optional<WindowSettings> LoadWindowSettings(const std::string& path) {
    std::string text;
    if (!engine::FileExists(path) || !engine::ReadTextFile(path, text, nullptr)) return {};
    // With exceptions turned off, bad syntax yields a discarded value, which fails the object test
    // below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return {};
    const auto side = [&](const char* key) -> std::optional<int> {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return {};
        // Read as long long so the range is checked before narrowing: 4294968576 would turn into
        // 1280 as a 32-bit int.
        const auto v = it->get<long long>();
        if (v < kMinWindowSide || v > kMaxWindowSide) return {};
        return static_cast<int>(v);
    };
    const std::optional<int> w = side("width"), h = side("height");
    if (!w || !h) return {};
    WindowSettings s;
    s.width = *w;
    s.height = *h;
    const auto full = j.find("fullscreen");
    // A missing or non-boolean flag counts as windowed and does not cost the size.
    s.fullscreen = full != j.end() && full->is_boolean() && full->get<bool>();
    return s;
}

bool SaveWindowSettings(const std::string& path, const WindowSettings& settings,
                        std::string* error) {
    const nlohmann::json j = {{"width", settings.width},
                              {"height", settings.height},
                              {"fullscreen", settings.fullscreen}};
    // Not synced: a size lost to a power cut only means the default window.
    return engine::WriteTextFileAtomic(path, j.dump(2) + "\n", error, false);
}

}  // namespace frontend
