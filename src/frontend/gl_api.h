#pragma once
// The OpenGL the renderers are written against: OpenGL 3.3 core on the
// desktop, OpenGL ES 3.0 (WebGL 2) in the browser. The two share the calls
// the renderers make; the shaders are written once in the common subset of
// GLSL 3.30 and GLSL ES 3.00, and only their first lines differ.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace frontend {

// Goes ahead of every shader's source (GlProgram does it): the version line,
// and in GLSL ES the precision the desktop has without asking.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderPrologue =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderPrologue = "#version 330 core\n";
#endif

// Whether the context offers the extension (always false in WebGL 2, whose
// extensions the renderers do not use).
bool HasGlExtension(const char* name);

}  // namespace frontend
