#pragma once
// Draws Dear ImGui's draw data with our own small GL program (GLES 3 friendly: no base-vertex
// draws; vertex offsets rebind the attributes instead).
struct ImDrawData;

namespace rr {

class UiGl {
 public:
  UiGl();
  ~UiGl();
  UiGl(const UiGl&) = delete;
  UiGl& operator=(const UiGl&) = delete;
  // Returns the number of draw calls issued.
  int Render(const ImDrawData& data, int framebufferWidth, int framebufferHeight);

 private:
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0;
  int projLoc_ = -1, texLoc_ = -1;
};

}  // namespace rr
