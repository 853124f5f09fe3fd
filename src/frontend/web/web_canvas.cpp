/*
 * Brings up the WebGL context, the glyph atlas and both renderers, then draws the world with them
 * each frame. Draw builds the scene and UI lists first, hands over the UI's vertices, runs the 3D
 * pass with the UI's mask inside it and paints the UI last. FitToPage carries the page's size to
 * the canvas, the engine's screen and the input's coordinates. Nothing is drawn until Open has
 * succeeded, since world_ is set only near its end.
 */
#include "frontend/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/ui_draw_order.h"
#include "frontend/scene_draw_list.h"
#include "frontend/scene_renderer.h"
#include "frontend/ui_draw_list.h"
#include "frontend/ui_renderer.h"

namespace frontend::web {
namespace {

// Built into the page's files (see this folder's CMakeLists.txt).
constexpr const char* kRegularFont = "/fonts/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/fonts/DejaVuSans-Bold.ttf";

}  // namespace

// Defined here and not in the header, where the renderers and lists are only declared: unique_ptr
// needs their full types to destroy them.
WebCanvas::WebCanvas() = default;

WebCanvas::~WebCanvas() {
    if (world_) world_->RemoveSystem(this);
    // The renderers are reset by hand while their context is current. Left to the members' own
    // destruction, they would go after the context had been destroyed.
    if (context_ > 0) {
        emscripten_webgl_make_context_current(context_);
        scene_.reset();
        ui_.reset();
        emscripten_webgl_destroy_context(context_);
    }
}

// `error` must not be null. After a failure the world does not know this object, and the
// destructor clears up whatever was made.
bool WebCanvas::Open(engine::World& world, const char* canvasSelector, std::string* error) {
    selector_ = canvasSelector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // Kept after the frame is shown, so a screenshot of the page has it.
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(canvasSelector, &attributes);
    if (context_ <= 0) {
        *error = "this browser offers no WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    if (!atlas_.Open(kRegularFont, kBoldFont, error)) return false;
    scene_ = std::make_unique<SceneRenderer>();
    drawList_ = std::make_unique<SceneDrawList>();
    ui_ = std::make_unique<UiRenderer>();
    uiList_ = std::make_unique<UiDrawList>();
    std::string shaderError;
    if (!scene_->Init(&shaderError) || !ui_->Init(&shaderError)) {
        *error = "the browser's WebGL rejects the game's shaders: " + shaderError;
        return false;
    }
    world_ = &world;
    FitToPage();
    world.AddSystem(this);
    input_.Listen(canvasSelector);
    return true;
}

// A 390 x 844 page at a density of 3 is capped to 2 and gets 780 x 1688 pixels. A density below 1
// counts as 1, and a canvas without size still gets one pixel each way. width_ and height_ start
// at 0, so the first call always sets the size.
void WebCanvas::FitToPage() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Uses the rounded width over the CSS width, not `ratio`, so positions match the real canvas.
    // It comes before the early return because the CSS size can change while the rounded pixel
    // size does not.
    input_.SetSurface(cssWidth > 0 ? width / cssWidth : 1.0, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(selector_.c_str(), width, height);
    engine::Screen::SetSize(width, height);
}

void WebCanvas::SetVisible(bool visible) {
    if (!visible) input_.ReleaseAll();
    visible_ = visible;
}

void WebCanvas::Draw() {
    if (!visible_ || !world_) return;
    emscripten_webgl_make_context_current(context_);
    const float aspect = static_cast<float>(width_) / static_cast<float>(std::max(height_, 1));
    BuildSceneDrawList(*world_, aspect, *drawList_);
    // Trimmed before the UI list is built, so that the list looks up its glyphs after any
    // trimming.
    atlas_.TrimToBudget();
    BuildUiDrawList(engine::DrawOrder(), atlas_, *uiList_);
    ui_->Upload(*uiList_);
    scene_->Draw(*drawList_, width_, height_, [&] { ui_->MaskOpaque(*uiList_, width_, height_); });
    ui_->Draw(*uiList_, atlas_, width_, height_);
}

}  // namespace frontend::web
