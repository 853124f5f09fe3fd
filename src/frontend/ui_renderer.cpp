/*
 * Puts a finished UiDrawList on the screen with OpenGL. Init builds the programs, buffers and
 * fallback texture once; then, for each list, Upload must fill the buffers before MaskOpaque or
 * Draw reads them. MaskOpaque writes only depth, so the 3D pass can skip pixels the UI will cover,
 * and Draw paints the batches in list order. Both vertex arrays read the same vertex buffer, each
 * with its own index buffer. Draw brings glyph pages up to date before it binds them, and copies
 * other textures to the GPU when a batch first needs them or their version changes.
 */
#include "frontend/ui_renderer.h"

#include <cstring>
#include <string>

#include "engine/ui/texture2d.h"
#include "frontend/glyph_atlas.h"

namespace frontend {
namespace {

// Turns pixels from the bottom-left corner into clip space: with an 800 pixel wide viewport, x =
// 200 gives 200 / 800 * 2 - 1 = -0.5. The attribute locations must match the glVertexAttrib calls
// in Init.
constexpr const char* kVertexShader = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in uvec2 aSlotMode;
uniform vec2 uViewport;
out vec2 vUv;
// One colour a graphic: flat, so no pixel pays for interpolating it.
flat out vec4 vColor;
flat out vec4 vClip;
flat out uvec2 vSlotMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vClip = aClip;
    vSlotMode = aSlotMode;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// GLSL 3.30 indexes sampler arrays with constants only, hence the switch.
// textureLod: the branches are not uniform and UI textures have no mipmaps.
constexpr const char* kSampleBySwitch = R"(
vec4 Sample(uint slot, vec2 uv) {
    switch (slot) {
        case 0u: return textureLod(uTextures[0], uv, 0.0);
        case 1u: return textureLod(uTextures[1], uv, 0.0);
        case 2u: return textureLod(uTextures[2], uv, 0.0);
        case 3u: return textureLod(uTextures[3], uv, 0.0);
        case 4u: return textureLod(uTextures[4], uv, 0.0);
        case 5u: return textureLod(uTextures[5], uv, 0.0);
        case 6u: return textureLod(uTextures[6], uv, 0.0);
        case 7u: return textureLod(uTextures[7], uv, 0.0);
        case 8u: return textureLod(uTextures[8], uv, 0.0);
        case 9u: return textureLod(uTextures[9], uv, 0.0);
        case 10u: return textureLod(uTextures[10], uv, 0.0);
        case 11u: return textureLod(uTextures[11], uv, 0.0);
        case 12u: return textureLod(uTextures[12], uv, 0.0);
        case 13u: return textureLod(uTextures[13], uv, 0.0);
        case 14u: return textureLod(uTextures[14], uv, 0.0);
        default: return textureLod(uTextures[15], uv, 0.0);
    }
}
)";

// Software OpenGL runs every case of the switch for every pixel and keeps
// one: sixteen texture reads where one is used. It also shades one
// triangle at a time, so the slot is the same for every pixel it shades
// together, which is what indexing the array by a value needs.
constexpr const char* kSampleByIndex = R"(
vec4 Sample(uint slot, vec2 uv) { return textureLod(uTextures[slot], uv, 0.0); }
)";

// Only graphics under a mask pay for the clip test, and it is the only
// discard: a clear pixel blends to what is below it anyway, and software
// OpenGL shades a program that may discard the dearer way.
constexpr const char* kClipTest = R"(
void Clip() {
#if CLIP
    vec2 p = gl_FragCoord.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
#endif
}
)";

// The numbers compared with vSlotMode.y are the values of UiSampleMode. Solid (0) passes both
// tests and keeps the vertex colour, even where ONE_READ has read a texel for it. Coverage touches
// alpha only: alpha 0.5 with red 0.5 gives 0.25.
constexpr const char* kFragmentMain = R"(
void main() {
    Clip();
    vec4 c = vColor;
#if ONE_READ
    // Every side of a branch is paid for anyway: one read, then choose.
    vec4 s = Sample(vSlotMode.x, vUv);
    if (vSlotMode.y == 1u) c *= s;
    if (vSlotMode.y == 2u) c.a *= s.r;
#else
    if (vSlotMode.y == 1u) {
        c *= Sample(vSlotMode.x, vUv);
    } else if (vSlotMode.y == 2u) {
        c.a *= Sample(vSlotMode.x, vUv).r;
    }
#endif
    fragColor = c;
}
)";

// The array size must equal kTextureSlots, and the switch in kSampleBySwitch needs a case for each
// slot. The flat qualifiers have to agree with the vertex shader's outputs.
constexpr const char* kFragmentInputs = R"(
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vClip;
flat in uvec2 vSlotMode;
uniform sampler2D uTextures[16];
out vec4 fragColor;
)";

// Plain shapes: the vertex colour inside the clip rectangle, no texture.
constexpr const char* kPlainInputs = R"(
flat in vec4 vColor;
flat in vec4 vClip;
out vec4 fragColor;
)";

// The vertex shader still writes vUv and vSlotMode; GLSL allows outputs that the next stage does
// not declare, so one vertex shader serves both kinds of program.
constexpr const char* kPlainMain = R"(
void main() {
    Clip();
    fragColor = vColor;
}
)";

// The opaque shapes' triangles at the near plane, into the depth buffer
// only; their positions go through the same arithmetic as the UI's own, so
// they cover exactly the pixels the UI paints.
constexpr const char* kMaskVertexShader = R"(layout(location = 0) in vec2 aPosition;
uniform vec2 uViewport;
void main() {
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, -1.0, 1.0);
}
)";

// Depth comes from gl_Position, so there is nothing to compute for a pixel.
constexpr const char* kMaskFragmentShader = R"(void main() {}
)";

// Needs a current context. Only llvmpipe counts: any other renderer, software or not, gets the
// switch version of Sample.
bool IsSoftwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && std::strstr(renderer, "llvmpipe") != nullptr;
}

}  // namespace

// The context that Init ran in must still be current. The zero checks skip objects that were not
// created, as when Init stopped early.
UiRenderer::~UiRenderer() {
    for (auto& [texture, gpu] : textures_) glDeleteTextures(1, &gpu.id);
    if (!glyphPages_.empty()) {
        glDeleteTextures(static_cast<GLsizei>(glyphPages_.size()), glyphPages_.data());
    }
    if (white_) glDeleteTextures(1, &white_);
    if (nearest_) glDeleteSamplers(1, &nearest_);
    if (maskVao_) glDeleteVertexArrays(1, &maskVao_);
    if (maskIbo_) glDeleteBuffers(1, &maskIbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

// Stops with false at the first program that fails to build; what was created before that stays
// until the destructor. The vertex arrays are set up last, so nothing else here may be called
// after a failure.
bool UiRenderer::Init(std::string* error) {
    // Indexing by a value needs ARB_gpu_shader5 (GLSL 4.00) and may be
    // trusted only where a draw's pixels are shaded one triangle at a time.
    const bool byIndex = IsSoftwareRenderer() && HasGlExtension("GL_ARB_gpu_shader5");
    // programs_ is indexed [clipped][plain], the same way Draw picks from it: [1][0] is the
    // textured program with the clip test.
    for (int clip = 0; clip < 2; ++clip) {
        // An #extension line must come before any other code in a shader, so this head goes in
        // front of all the pieces.
        const std::string head =
            std::string(byIndex ? "#extension GL_ARB_gpu_shader5 : require\n" : "") +
            "#define CLIP " + std::to_string(clip) + "\n";
        // ONE_READ and the choice of Sample go together: a single unconditional read is cheap by
        // index, while the switch version reads only inside the branch that needs it.
        std::string fragment = head + (byIndex ? "#define ONE_READ 1\n" : "#define ONE_READ 0\n");
        fragment += kFragmentInputs;
        fragment += kClipTest;
        fragment += byIndex ? kSampleByIndex : kSampleBySwitch;
        fragment += kFragmentMain;
        Program& textured = programs_[clip][0];
        if (!textured.program.Build(kVertexShader, fragment.c_str(), error)) return false;
        // glUniform1i writes to the program in use. The slot-to-unit mapping is stored in the
        // program, so it is set here once and Draw only has to bind textures to units.
        glUseProgram(textured.program.id());
        for (int i = 0; i < kTextureSlots; ++i) {
            std::string name = "uTextures[" + std::to_string(i) + "]";
            glUniform1i(glGetUniformLocation(textured.program.id(), name.c_str()), i);
        }
        const std::string plainSource = head + kPlainInputs + kClipTest + kPlainMain;
        Program& plain = programs_[clip][1];
        if (!plain.program.Build(kVertexShader, plainSource.c_str(), error)) return false;
        for (Program* each : {&textured, &plain}) {
            each->viewport = glGetUniformLocation(each->program.id(), "uViewport");
        }
    }

    // What a slot without a texture of its own reads (a glyph page not
    // there): one white texel, nearest.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // A texture's default minifying filter expects mipmaps; with only level 0 present, the texture
    // would be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    // One texel a pixel needs no filtering; the texture's own parameters
    // stay as they are for the draws that do.
    glGenSamplers(1, &nearest_);
    glSamplerParameteri(nearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array must be bound first: it records the index buffer binding and, at each
    // glVertexAttribPointer call, the buffer then bound to GL_ARRAY_BUFFER.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: bytes 0..255 reach the shader as 0..1, so 255 is full alpha.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, clip)));
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 2, GL_UNSIGNED_BYTE, stride, at(offsetof(UiVertex, slot)));

    if (!maskProgram_.Build(kMaskVertexShader, kMaskFragmentShader, error)) return false;
    maskViewportLocation_ = glGetUniformLocation(maskProgram_.id(), "uViewport");
    glGenVertexArrays(1, &maskVao_);
    glGenBuffers(1, &maskIbo_);
    // A second view of the same vertices: only the position is read, but the stride is still a
    // whole UiVertex. The index buffer is its own, so binding it here leaves vao_ with ibo_.
    glBindVertexArray(maskVao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, maskIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glBindVertexArray(0);
    return true;
}

// Replaces the contents of all three buffers, so the list given to MaskOpaque and Draw must be the
// one uploaded last. Empty lists simply leave buffers of size zero.
void UiRenderer::Upload(const UiDrawList& list) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // Lands in ibo_ because vao_ is bound; the opaque indices below reach maskIbo_ through
    // maskVao_ in the same way.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glBindVertexArray(maskVao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.opaqueIndices.size() * sizeof(std::uint32_t)),
                 list.opaqueIndices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

// Belongs after the depth buffer is cleared and before the 3D pass. Width and height must be those
// given to Draw, or the masked pixels would not match the painted ones. The viewport is not set
// here, so it must already cover that size. Depth testing stays on with GL_ALWAYS and culling
// stays off, so the 3D pass has to choose its own.
void UiRenderer::MaskOpaque(const UiDrawList& list, int width, int height) {
    if (list.opaqueIndices.empty()) return;
    glUseProgram(maskProgram_.id());
    glUniform2f(maskViewportLocation_, static_cast<float>(width), static_cast<float>(height));
    // OpenGL writes depth only while the depth test is enabled, so the test is on and made to pass
    // with GL_ALWAYS instead of being switched off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glBindVertexArray(maskVao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.opaqueIndices.size()), GL_UNSIGNED_INT,
                   nullptr);
    glBindVertexArray(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Keeps glyphPages_[i] as the texture of atlas page i, which is how Prepare finds it. Pages are
// visited in order, so a new one is appended at its own index: with two textures and three pages,
// page 2 gets the third texture. A changed page is copied whole into its existing storage, and
// clearing dirty avoids copying it again next frame.
void UiRenderer::UploadGlyphPages(GlyphAtlas& atlas) {
    auto& pages = atlas.pages();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i >= glyphPages_.size()) {
            GLuint id = 0;
            glGenTextures(1, &id);
            glBindTexture(GL_TEXTURE_2D, id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, 0,
                         GL_RED, GL_UNSIGNED_BYTE, pages[i].pixels.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glyphPages_.push_back(id);
            pages[i].dirty = false;
        } else if (pages[i].dirty) {
            glBindTexture(GL_TEXTURE_2D, glyphPages_[i]);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize,
                            GL_RED, GL_UNSIGNED_BYTE, pages[i].pixels.data());
            pages[i].dirty = false;
        }
    }
}

// Gives the texture to bind for one slot, first copying pixels or parameters that are out of date.
// It binds to the active unit while doing so, so the caller must select the slot's unit
// beforehand. A page number without a texture falls back to the white texel.
GLuint UiRenderer::Prepare(const UiTextureRef& ref, GlyphAtlas& atlas) {
    (void)atlas;
    if (!ref.texture) {
        if (ref.glyphPage >= 0 && static_cast<std::size_t>(ref.glyphPage) < glyphPages_.size()) {
            return glyphPages_[static_cast<std::size_t>(ref.glyphPage)];
        }
        return white_;
    }
    const engine::Texture2D& texture = *ref.texture;
    auto [it, inserted] = textures_.try_emplace(&texture);
    GpuTexture& gpu = it->second;
    // Marks the entry as drawn since the last purge at the end of Draw, which drops entries
    // without this mark.
    gpu.used = true;
    const bool bilinear = texture.filterMode == engine::FilterMode::Bilinear;
    // A freed texture's address can be taken by a new one: the cached owner
    // must be this very texture.
    const bool same = !inserted && gpu.owner.lock() == ref.texture;
    // When a new texture has taken over an old address, the entry's GL name is kept and its image
    // is replaced below.
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (!same || gpu.version != texture.version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Allocates the image anew instead of updating it in place, as the size may differ from
        // what the name held before.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.pixels().data());
        gpu.owner = ref.texture;
        gpu.version = texture.version();
        gpu.bilinear = !bilinear;  // forces the parameters below
        gpu.repeat = !ref.repeat;
    }
    // Parameters are set only on a change. After an upload the cached values were flipped, so both
    // blocks run, and a new name loses its default filter that expects mipmaps.
    if (gpu.bilinear != bilinear) {
        GLint filter = bilinear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        gpu.bilinear = bilinear;
    }
    if (gpu.repeat != ref.repeat) {
        GLint wrap = ref.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gpu.repeat = ref.repeat;
    }
    return gpu.id;
}

// Reads indices and vertices from the buffers Upload filled; the list itself supplies only the
// batches. With no indices it skips the drawing, but glyph pages are still uploaded and the purge
// count still advances.
void UiRenderer::Draw(const UiDrawList& list, GlyphAtlas& atlas, int width, int height) {
    drawCalls_ = 0;
    UploadGlyphPages(atlas);
    if (!list.indices.empty()) {
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own source factor so that an opaque target stays opaque: source alpha 0.5
        // over 1 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Uniforms belong to a program, so all four need the size before the batches switch
        // between them.
        for (auto& pair : programs_) {
            for (Program& each : pair) {
                glUseProgram(each.program.id());
                glUniform2f(each.viewport, static_cast<float>(width), static_cast<float>(height));
            }
        }
        glBindVertexArray(vao_);
        // No program has the name 0, so the first batch drawn selects its own. Blending starts as
        // true to match the glEnable above; both must follow the real GL state, or a needed change
        // would be skipped.
        GLuint current = 0;
        bool blending = true;
        for (const UiBatch& batch : list.batches) {
            if (batch.indexCount == 0) continue;
            const GLuint wanted =
                programs_[batch.clipped ? 1 : 0][batch.plain ? 1 : 0].program.id();
            if (wanted != current) {
                glUseProgram(wanted);
                current = wanted;
            }
            if (batch.blend != blending) {
                if (batch.blend) {
                    glEnable(GL_BLEND);
                } else {
                    glDisable(GL_BLEND);
                }
                blending = batch.blend;
            }
            // The position in batch.textures is both the slot the vertices name and the texture
            // unit, so a batch may hold at most kTextureSlots of them.
            for (std::size_t slot = 0; slot < batch.textures.size(); ++slot) {
                const UiTextureRef& ref = batch.textures[slot];
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(slot));
                glBindTexture(GL_TEXTURE_2D, Prepare(ref, atlas));
                // nearest_ clamps at the edges, so a repeating texture cannot use it. Sampler 0
                // means the texture's own parameters apply.
                const GLuint sampler = ref.nearest && !ref.repeat ? nearest_ : 0;
                if (samplers_[slot] != sampler) {
                    glBindSampler(static_cast<GLuint>(slot), sampler);
                    samplers_[slot] = sampler;
                }
            }
            // With an index buffer bound, the last argument is an offset in bytes: firstIndex 6
            // becomes 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(batch.firstIndex * sizeof(std::uint32_t)));
            ++drawCalls_;
        }
        // The 3D pass samples with its textures' own parameters.
        for (std::size_t slot = 0; slot < samplers_.size(); ++slot) {
            if (samplers_[slot]) glBindSampler(static_cast<GLuint>(slot), 0);
            samplers_[slot] = 0;
        }
        // Leaves unit 0 active, so that later code binding a texture without choosing a unit does
        // not hit the last slot used here.
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(0);
        glDisable(GL_BLEND);
    }

    // Every 120 calls, frees textures that were not drawn since the previous purge or whose owner
    // is gone. One that was only idle is uploaded again when next drawn. Glyph pages are not in
    // this map and stay until the destructor.
    if (++framesSincePurge_ >= 120) {
        framesSincePurge_ = 0;
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (!it->second.used || it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.id);
                // erase returns the next entry, so the iterator is advanced by hand only in the
                // other branch.
                it = textures_.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
    }
}

}  // namespace frontend
