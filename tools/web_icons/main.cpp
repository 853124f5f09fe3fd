// Draws the browser build's home-screen icons with the game's picture code:
//   build/tools/web_icons/web_icons src/frontend/web/page
// writes icon-192.png and icon-512.png there (they are kept in the
// repository, since the browser build cannot run native code).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "content/pictures/app_icon.h"
#include "frontend/png_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_icons FOLDER\n");
        return 2;
    }
    for (const int size : {192, 512}) {
        const content::Raster icon = content::DrawAppIcon(size);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // The raster's rows run from the bottom up; a PNG's from the top.
                const engine::Color c = icon.At(x, size - 1 - y);
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
                const float channels[4] = {c.r, c.g, c.b, 1.0f};
                for (int i = 0; i < 4; ++i) {
                    p[i] = static_cast<std::uint8_t>(
                        std::lround(std::fmin(std::fmax(channels[i], 0.0f), 1.0f) * 255.0f));
                }
            }
        }
        const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        std::string error;
        if (!frontend::WritePng(path, size, size, rgba.data(), &error)) {
            std::fprintf(stderr, "web_icons: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
