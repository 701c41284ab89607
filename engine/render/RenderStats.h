#pragma once
// What the last frame cost the GPU front end: the renderer fills it, the report and the
// benchmark read it.

namespace rr {

struct RenderStats {
  int drawCalls = 0;      // GL draw calls of the frame (sky, shadow and main passes, UI)
  int meshRenderers = 0;  // renderers drawn in the main pass
  int batches = 0;        // material + mesh groups of the main pass
  int triangles = 0;      // main pass
  int uiDrawCalls = 0;    // of drawCalls, those of the UI
  int particleDrawCalls = 0;  // of drawCalls, those of the particles (one per particle look)
  int particles = 0;      // live particles drawn

  static RenderStats& last();
};

}  // namespace rr
