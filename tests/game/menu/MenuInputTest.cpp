// The shipped menu scene driven the way players drive it, through the input layer: a tap that
// lasts less than a frame, Enter for the default button, Escape for the quit question.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/menu/MenuManager.h"
#include "game/profile/Variables.h"
#include "tests/engine/device/TempFolder.h"
#include "tests/engine/net/NetHarness.h"

namespace rr::test {
namespace {

TEST(MenuInput, TapsEnterAndEscapeWorkTheMenu) {
  RegisterGameTypes();
  Input::Reset();
  Input::SetScreenSize(1280, 720);
  TempFolder data;
  TempFolder::Write(data / Variables::kFileName, R"({"playerNick":"Ana"})");
  Device::SetDataDir(data.path());
  NetHarness h;
  Network::serverSettings = {"127.0.0.1", h.port(), kTestPassword};
  World world;
  world.AddSystem<InputSystem>(world);
  auto& ui = world.AddSystem<UiSystem>(world);
  world.LoadScene("Menu");
  MenuManager* menu = MenuManager::instance;
  ASSERT_NE(menu, nullptr);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world.Tick(0.02f);
  };
  auto key = [&](KeyCode k) {
    Input::InjectKey(k, true);
    frames(1);
    Input::InjectKey(k, false);
    frames(1);
  };

  frames(300);  // the loading bar runs its 5 s
  ASSERT_TRUE(menu->loadingScreen->activeSelf());
  key(KeyCode::Return);  // "tap to continue" is the default there
  EXPECT_FALSE(menu->loadingScreen->activeSelf());
  frames(60);

  // A tap on PLAY that begins and ends within one frame, in window pixels (y down).
  ui.Layout();
  const UiRect r = menu->playButton->GetComponent<RectTransform>()->rect();
  const float x = r.x + r.width / 2, y = 720 - (r.y + r.height / 2);
  Input::InjectPointer(x, y, true);
  Input::InjectPointer(x, y, false);
  frames(1);
  EXPECT_TRUE(menu->waiting()) << "the tap pressed Play";

  Input::InjectKey(KeyCode::Escape, true);
  frames(2);
  EXPECT_TRUE(menu->exitPopUp->activeSelf());
  Input::InjectKey(KeyCode::Escape, false);
  key(KeyCode::Return);  // the question's default is No
  frames(20);
  EXPECT_FALSE(menu->exitPopUp->activeSelf());

  if (Network::InRoom()) Network::LeaveRoom();
  Network::serverSettings = {};
  Device::SetDataDir("");
  Input::Reset();
}

}  // namespace
}  // namespace rr::test
