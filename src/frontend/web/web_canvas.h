#pragma once
// The game's page as an engine system, the browser's counterpart of the
// desktop Window: a WebGL 2 context on the page's canvas, sized to fill the
// page at the screen's pixel density (capped, so a phone does not render
// 4K), the same scene and UI renderers, and the page's input. Draw renders
// the frame; the browser shows it when the frame's callback returns.

#include <memory>
#include <string>

#include "engine/core/engine_system.h"
#include "frontend/glyph_atlas.h"
#include "frontend/web/web_input.h"

namespace engine {
class World;
}

namespace frontend {
class SceneRenderer;
class UiRenderer;
struct SceneDrawList;
struct UiDrawList;
}  // namespace frontend

namespace frontend::web {

// Pixels per CSS pixel at most.
inline constexpr double kMaxPixelRatio = 2.0;

class WebCanvas final : public engine::EngineSystem {
  public:
    WebCanvas();
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // False with the reason in `error` (no WebGL 2, shaders refused, no font).
    bool Open(engine::World& world, const char* canvasSelector, std::string* error);

    // Follows the page's size; cheap when nothing changed.
    void FitToPage();
    void SetVisible(bool visible);

    void Draw() override;

    int width() const { return width_; }
    int height() const { return height_; }
    WebInput& input() { return input_; }

  private:
    engine::World* world_ = nullptr;
    std::string selector_;
    int context_ = 0;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<SceneDrawList> drawList_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<UiDrawList> uiList_;
    GlyphAtlas atlas_;
    WebInput input_;
    int width_ = 0, height_ = 0;
    bool visible_ = true;
};

}  // namespace frontend::web
