#pragma once
// A linked OpenGL shader program and its uniform locations.

#include <string>

#include "frontend/gl_api.h"

namespace frontend {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's words in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace frontend
