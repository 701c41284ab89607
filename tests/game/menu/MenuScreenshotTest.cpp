// The shipped menu scene drawn offscreen: the loading screen covers the first start, and after the
// tap the main menu shows its top bar and play button over the 3D character.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <stb_image.h>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/net/Network.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/menu/MenuManager.h"
#include "game/profile/Variables.h"
#include "tests/engine/device/TempFolder.h"

namespace rr::test {
namespace {

// Draws the menu at 640 by 360 and judges it by a few pixels instead of a reference picture. Shot
// reads a saved screenshot into memory, and the test takes one before the tap and one after it,
// sampling the same point of the play button in both. The profile file is written before the scene
// loads, so that the start finds a nickname and coins.
struct Shot {
  int w = 0, h = 0;
  unsigned char* px = nullptr;
  explicit Shot(const std::string& file) {
    int n = 0;
    // Asking for 3 channels fixes the pixel size that At relies on; a file that can't be read
    // leaves px null.
    px = stbi_load(file.c_str(), &w, &h, &n, 3);
  }
  ~Shot() { stbi_image_free(px); }
  // At a screen point (px from the lower left): r, g, b.
  std::array<int, 3> At(Vector2 p) const {
    // Image rows count from the top, so y = 340 in a picture 360 high reads row 19. Points outside
    // land on the nearest edge pixel.
    const int x = std::clamp(static_cast<int>(p.x), 0, w - 1), y = std::clamp(h - 1 - static_cast<int>(p.y), 0, h - 1);
    const unsigned char* c = px + (static_cast<size_t>(y) * w + x) * 3;
    return {c[0], c[1], c[2]};
  }
};

TEST(MenuScreenshot, LoadingScreenThenTheMainMenuOverTheCharacter) {
  TempFolder data;
  Device::SetDataDir(data.path());
  TempFolder::Write(data / Variables::kFileName, R"({"playerNick": "Ana", "coins": 40})");
  RegisterGameTypes();
  Variables::raceFinished = false;
  World world;
  WindowSettings ws;
  ws.width = 640;
  ws.height = 360;
  ws.vsync = false;
  auto& rs = world.AddSystem<RenderSystem>(world, ws);
  ASSERT_TRUE(rs.ok()) << "no offscreen GL context (SDL_VIDEODRIVER=offscreen expected)";
  auto& ui = world.AddSystem<UiSystem>(world);
  ui.SetPointerFromInput(false);
  world.LoadScene("Menu");
  MenuManager* menu = MenuManager::instance;
  ASSERT_NE(menu, nullptr);
  const std::string file = data / "menu.png";
  // The request is served by the frame stepped after it. Both shots use the same file, which works
  // because each is decoded before the next is taken.
  auto take = [&] {
    rs.RequestScreenshot(file);
    world.StepFrames(1);
    return std::make_unique<Shot>(file);
  };
  auto center = [](GameObject* g) { return g->GetComponent<RectTransform>()->rect().center(); };
  // Inside the play button, left of its caption.
  auto playFace = [&] {
    const UiRect r = menu->playButton->GetComponent<RectTransform>()->rect();
    return Vector2(r.x + r.width * 0.12f, r.y + r.height * 0.5f);
  };

  world.StepFrames(30);
  auto loading = take();
  // At would read through a null pointer if the picture had not loaded.
  ASSERT_TRUE(loading->px);
  auto sky = loading->At({20, 340});
  // Comparing channels with a margin leaves room for small differences in shade.
  EXPECT_GT(sky[2], sky[0] + 60) << "the loading screen's blue sky covers the top";
  const auto covered = loading->At(playFace());

  menu->TapToContinueButton();
  world.StepFrames(30);
  auto main = take();
  auto play = main->At(playFace());
  EXPECT_GT(play[1], play[0] + 60) << "a green play button";
  EXPECT_GT(play[1], play[2] + 30);
  EXPECT_NE(play, covered) << "the loading screen hid it before the tap";
  // 60 px right of the nickname's centre, to sample the panel and not the letters.
  auto badge = main->At(center(&menu->nickName->gameObject()) + Vector2(60, 0));
  EXPECT_LT(badge[0], 90) << "the top bar's dark panel";
  EXPECT_GT(badge[2], badge[0] + 20);
  if (Network::InRoom()) Network::LeaveRoom();
  // Reset while the temporary folder still exists; it goes away at the end of the scope.
  Device::SetDataDir("");
}

}  // namespace
}  // namespace rr::test
