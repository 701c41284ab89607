#pragma once
// The demo scene "Showcase" (assets/scenes/Showcase.json): the primitives under the lit
// materials, a sky the buttons switch, labels, filled images, and a running humanoid rig that
// is built here in code (bones come from the animation module's rig builder).
#include <string>

namespace rr {

// Adds the code-built part of the scene to the scene loader (call once, after the types are
// registered).
void RegisterShowcaseScene();
// Loads the scene into a fresh offscreen world, runs `seconds` of frames and writes a PNG.
// False when no window or GL context could be made.
bool RunShowcaseScreenshot(const std::string& pngPath, float seconds = 1.5f, int width = 1280, int height = 720);

}  // namespace rr
