#pragma once
// OpenGL for the engine's .cpp files only. Mesa's libGL exports the 3.3 entry points, so the
// prototypes are used directly instead of a loader.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace rr::gl {

// Compiles a program from shader bodies written for both GL 3.3 core and GLES 3.0: only the
// #version line (and the default precision) differ, chosen here.
GLuint Program(const char* vertexBody, const char* fragmentBody, const char* name);
GLint Uniform(GLuint program, const char* name);
bool IsEs();

}  // namespace rr::gl
