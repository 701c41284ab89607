/*
 * Builds shader programs from bodies that lack a version line, adding the one that suits the
 * current context. Errors are logged, and the GL name is returned regardless.
 */
#include "engine/render/internal/Gl.h"

#include <spdlog/spdlog.h>

namespace rr::gl {

bool IsEs() {
  // Asked once and remembered, so a context must be current at the first call.
  static bool es = [] {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v && std::string(v).find("OpenGL ES") != std::string::npos;
  }();
  return es;
}

namespace {
GLuint Compile(GLenum kind, const char* body, const char* name) {
  std::string src = IsEs() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                           : "#version 330 core\n";
  src += body;
  GLuint s = glCreateShader(kind);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    spdlog::error("shader {} ({}) does not compile: {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
  }
  return s;
}
}  // namespace

GLuint Program(const char* vs, const char* fs, const char* name) {
  GLuint p = glCreateProgram();
  GLuint v = Compile(GL_VERTEX_SHADER, vs, name), f = Compile(GL_FRAGMENT_SHADER, fs, name);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    spdlog::error("shader {} does not link: {}", name, log);
  }
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  return p;
}

// An unknown or optimised-out name gives -1, which the glUniform calls silently ignore.
GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace rr::gl
