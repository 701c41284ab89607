/*
 * Uploads ImGui's vertex and index lists and draws their commands as clipped, textured triangles
 * on the default framebuffer. The constructor builds the program, vertex array and buffers, which
 * Render refills for each list. A GL context must be current from construction to destruction.
 * Render leaves blending and the scissor test off, and culling and depth testing stay disabled for
 * whoever draws next.
 */
#include "engine/ui/internal/UiGl.h"

#include <imgui.h>

#include "engine/render/internal/Gl.h"

namespace rr {

namespace {
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// Shifts the attribute pointers by whole vertices, so index 0 reads vertex vertexOffset. The
// pointers are byte offsets into the buffer bound to GL_ARRAY_BUFFER, so vbo_ must be bound first.
// Colour bytes are normalised: 255 reaches the shader as 1.0.
void BindAttributes(size_t vertexOffset) {
  const GLsizei stride = sizeof(ImDrawVert);
  auto at = [&](size_t field) { return reinterpret_cast<void*>(vertexOffset * sizeof(ImDrawVert) + field); };
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
}
}  // namespace

UiGl::UiGl() {
  program_ = gl::Program(kVertex, kFragment, "ui");
  projLoc_ = gl::Uniform(program_, "uProj");
  texLoc_ = gl::Uniform(program_, "uTex");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this binding, so it has to be bound before the index buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
  BindAttributes(0);
  glBindVertexArray(0);
}

UiGl::~UiGl() {
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

int UiGl::Render(const ImDrawData& d, int fbW, int fbH) {
  if (fbW <= 0 || fbH <= 0 || d.CmdListsCount == 0) return 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, fbW, fbH);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0 stores 0.5, where
  // GL_SRC_ALPHA would store 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program_);
  float l = d.DisplayPos.x, r = d.DisplayPos.x + d.DisplaySize.x;
  float t = d.DisplayPos.y, b = d.DisplayPos.y + d.DisplaySize.y;
  // Column-major; maps the left and right edges to -1 and 1, and the top and bottom to 1 and -1,
  // which turns ImGui's downward y around.
  const float proj[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1};
  glUniformMatrix4fv(projLoc_, 1, GL_FALSE, proj);
  glUniform1i(texLoc_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  const float sx = fbW / d.DisplaySize.x, sy = fbH / d.DisplaySize.y;
  int calls = 0;
  for (int n = 0; n < d.CmdListsCount; ++n) {
    const ImDrawList* list = d.CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER, list->VtxBuffer.Size * GLsizeiptr(sizeof(ImDrawVert)), list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, list->IdxBuffer.Size * GLsizeiptr(sizeof(ImDrawIdx)), list->IdxBuffer.Data,
                 GL_STREAM_DRAW);
    // Matches no real offset, so the first drawn command of each list sets the pointers again
    // rather than inheriting those of the list before.
    unsigned boundOffset = ~0u;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      float x0 = (cmd.ClipRect.x - l) * sx, y0 = (cmd.ClipRect.y - t) * sy;
      float x1 = (cmd.ClipRect.z - l) * sx, y1 = (cmd.ClipRect.w - t) * sy;
      if (x1 <= x0 || y1 <= y0) continue;
      // The scissor box counts from the bottom: a clip from y 100 to 300 in a framebuffer 720 high
      // starts at 420 and is 200 high.
      glScissor(GLint(x0), GLint(fbH - y1), GLsizei(x1 - x0), GLsizei(y1 - y0));
      if (cmd.VtxOffset != boundOffset) {
        BindAttributes(cmd.VtxOffset);
        boundOffset = cmd.VtxOffset;
      }
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount), sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
      ++calls;
    }
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glUseProgram(0);
  return calls;
}

}  // namespace rr
