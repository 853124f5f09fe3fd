#include "engine/core/screen.h"

#include <algorithm>

#include "engine/core/engine_context.h"

namespace engine {
namespace {

// Every world begins at the default size; the window sets its own.
struct ScreenSize final : ContextPart {
    explicit ScreenSize(const ScreenSize*) {}
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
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

}  // namespace engine
