// The demo scene loads with every type it names and renders a picture that is not blank.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <stb_image.h>
#include <unistd.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/ShowcaseScene.h"
#include "engine/ui/UiTypes.h"

namespace rr {
namespace {

TEST(Showcase, RendersOffscreen) {
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAnimationTypes();
  RegisterShowcaseScene();
  const auto file = (std::filesystem::temp_directory_path() / ("rr_showcase_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(RunShowcaseScreenshot(file, 0.5f, 640, 360));
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  if (const char* keep = std::getenv("RUCKUS_KEEP_SCREENSHOT")) std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(file);
  // Many distinct colours: sky, ground, shapes and UI, not a cleared screen.
  std::set<int> colours;
  for (int i = 0; i < w * h; i += 7) colours.insert((px[i * 3] >> 4) << 8 | (px[i * 3 + 1] >> 4) << 4 | (px[i * 3 + 2] >> 4));
  stbi_image_free(px);
  EXPECT_GT(colours.size(), 40u);
}

}  // namespace
}  // namespace rr
