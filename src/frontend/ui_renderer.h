#pragma once
// The UI pass in OpenGL: draws a UiDrawList over the 3D picture with alpha
// blending, no depth test and no face culling (fill geometry comes in either
// winding). Textures are uploaded when their version changes; glyph pages
// when the atlas marks them changed.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/gl_api.h"
#include "frontend/gl_program.h"
#include "frontend/ui_draw_list.h"

namespace frontend {

class GlyphAtlas;

class UiRenderer {
  public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string* error);
    // Hands the list's vertices to OpenGL, ahead of MaskOpaque and Draw.
    void Upload(const UiDrawList& list);
    // Puts the pixels under the list's opaque shapes at the nearest depth,
    // so the 3D pass that follows shades nothing the UI paints over; writes
    // no colour. Leaves the depth function and face culling to the caller.
    void MaskOpaque(const UiDrawList& list, int width, int height);
    // Draws the list uploaded last.
    void Draw(const UiDrawList& list, GlyphAtlas& atlas, int width, int height);
    int DrawCallsLastFrame() const { return drawCalls_; }

  private:
    struct GpuTexture {
        std::weak_ptr<const engine::Texture2D> owner;
        std::uint64_t version = 0;
        GLuint id = 0;
        bool repeat = false;
        bool bilinear = true;
        bool used = false;
    };
    GLuint Prepare(const UiTextureRef& ref, GlyphAtlas& atlas);
    void UploadGlyphPages(GlyphAtlas& atlas);

    struct Program {
        GlProgram program;
        GLint viewport = -1;
    };
    // [clipped][plain]: without a mask above them, graphics skip the clip
    // test; plain shapes read no texture.
    Program programs_[2][2];
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLuint white_ = 0;
    GLuint nearest_ = 0;                            // a sampler without filtering
    std::array<GLuint, kTextureSlots> samplers_{};  // bound per slot this pass
    GlProgram maskProgram_;
    GLint maskViewportLocation_ = -1;
    GLuint maskVao_ = 0, maskIbo_ = 0;
    std::unordered_map<const engine::Texture2D*, GpuTexture> textures_;
    std::vector<GLuint> glyphPages_;
    int framesSincePurge_ = 0;
    int drawCalls_ = 0;
};

}  // namespace frontend
