/*
 * Holds the surface size, the edge insets and the resize hook in one part of the current engine
 * context, so a change of context changes the screen as well. Sizes and insets are clamped as they
 * are written, but insets are fitted to the size only when read. RequestSize goes through the
 * resizer if one is installed and otherwise sets the size directly.
 */
#include "engine/core/screen.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine_context.h"

namespace engine {
namespace {

// Every world begins at the default size; the window sets its own.
struct ScreenSize final : ContextPart {
    // The pointer is ignored, so no values are taken over from another part.
    explicit ScreenSize(const ScreenSize*) {}
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    ScreenInsets insets;
    Screen::Resizer resizer;
};

ScreenSize& Size() { return EngineContext::Current().Part<ScreenSize>(); }

}  // namespace

int Screen::width() { return Size().width; }
int Screen::height() { return Size().height; }

void Screen::SetSize(int width, int height) {
    ScreenSize& size = Size();
    size.width = std::max(width, 1);
    size.height = std::max(height, 1);
}

void Screen::RequestSize(int width, int height) {
    ScreenSize& size = Size();
    if (size.resizer) {
        // A copy: the window may remove itself while it resizes.
        Resizer resizer = size.resizer;
        resizer(std::max(width, 1), std::max(height, 1));
    } else {
        SetSize(width, height);
    }
}

void Screen::SetResizer(Resizer resizer) { Size().resizer = std::move(resizer); }

ScreenInsets Screen::insets() {
    // Cut against the size now, which may have shrunk since they were set.
    const ScreenSize& size = Size();
    ScreenInsets in = size.insets;
    // Shrinks an opposite pair in proportion until one pixel of the side is left. With a side of
    // 101 and insets of 150 and 50, room is 100, cut is 0.5, and they become 75 and 25.
    const auto fit = [](float& a, float& b, int side) {
        const float room = static_cast<float>(side) - 1.0f;
        if (a + b > room) {
            const float cut = room / (a + b);
            a *= cut;
            b *= cut;
        }
    };
    fit(in.left, in.right, size.width);
    fit(in.bottom, in.top, size.height);
    return in;
}

float Screen::safeWidth() {
    const ScreenInsets in = insets();
    return static_cast<float>(width()) - in.left - in.right;
}

float Screen::safeHeight() {
    const ScreenInsets in = insets();
    return static_cast<float>(height()) - in.bottom - in.top;
}

void Screen::SetInsets(ScreenInsets insets) {
    insets.left = std::max(insets.left, 0.0f);
    insets.right = std::max(insets.right, 0.0f);
    insets.top = std::max(insets.top, 0.0f);
    insets.bottom = std::max(insets.bottom, 0.0f);
    Size().insets = insets;
}

}  // namespace engine
