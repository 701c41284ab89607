// The menu controller in the headless world: what each visit starts with, the nickname gate, the
// scripted wait for a race with its single room request, the connection error and the way back
// from it, the per-frame checks, and the popups.
#include "tests/game/menu/MenuFixture.h"

#include <fstream>
#include <functional>
#include <vector>

#include "engine/input/KeyCode.h"

namespace rr::test {
namespace {

using MenuManagerTest = MenuFixture;

std::string SavedProfile(const std::filesystem::path& dir) {
  std::ifstream in(dir / Variables::kFileName);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(MenuManagerTest, FirstVisitShowsTheLoadingScreenAndAVisitAfterARaceDoesNot) {
  Variables::coins = 12;
  Variables::stars = 3;
  Variables::playerNick = "Ana";
  StartScene();
  EXPECT_TRUE(Shown(menu->loadingScreen));
  EXPECT_EQ(menu->nickName->text, "Ana");
  EXPECT_EQ(menu->coins->text, "12");
  EXPECT_EQ(menu->stars->text, "3");
  EXPECT_TRUE(Device::keepScreenAwake());

  // The same scene entered from a race: straight to the main menu, and the profile is saved.
  Variables::raceFinished = true;
  Variables::place = -1;
  menu->loadingScreen->SetActive(false);
  menu->menuUI->SetActive(false);
  menu->CheckFinishedRace();
  EXPECT_FALSE(Shown(menu->loadingScreen));
  EXPECT_TRUE(Shown(menu->menuUI));
  EXPECT_NE(SavedProfile(dataDir).find("\"Ana\""), std::string::npos);
}

// A profile that cannot be read is kept in memory and never saved over; the player hears it once.
TEST_F(MenuManagerTest, AProfileThatCannotBeReadIsToldOnce) {
  std::filesystem::create_directory(dataDir / Variables::kFileName);  // there, but not readable as a file
  Variables::Load();
  StartScene();
  EXPECT_TRUE(Shown(menu->profileNotice));
  EXPECT_NE(menu->profileNoticeText->text.find("cannot be saved"), std::string::npos) << menu->profileNoticeText->text;
  menu->CloseProfileNotice();
  EXPECT_FALSE(Shown(menu->profileNotice));
  EXPECT_EQ(Variables::TakeNotice(), "");
  std::filesystem::remove_all(dataDir / Variables::kFileName);
  Variables::Load();
}

TEST_F(MenuManagerTest, LeavingTheLoadingScreenWavesHelloTwoSecondsLater) {
  StartScene();
  menu->TapToContinueButton();
  EXPECT_FALSE(Shown(menu->loadingScreen));
  Seconds(1.9);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  Seconds(0.2);
  EXPECT_EQ(animator->GetCurrentStateName(), "Hello1");
}

TEST_F(MenuManagerTest, GuestNeverStartsARaceButGetsTheNicknamePopupOnEveryPress) {
  ToMainMenu("Guest");
  for (int press = 0; press < 3; ++press) {
    menu->PlayButton();
    EXPECT_TRUE(Shown(menu->nickNamePopUp)) << "press " << press;
    EXPECT_FALSE(menu->waiting());
    nickPopUp->PopUpUserIDNoButton();
    Seconds(0.24);
    EXPECT_FALSE(Shown(menu->nickNamePopUp));
  }
  Seconds(10);
  EXPECT_EQ(menu->roomRequests(), 0);
  EXPECT_FALSE(Shown(menu->howToPlayPopUp));
}

TEST_F(MenuManagerTest, AnyNicknameEvenAnEmptyOneOpensTheWayAndIsSavedByPlay) {
  ToMainMenu("Guest");
  menu->PlayButton();
  nickPopUp->userId->SetText("");
  nickPopUp->PopUpUserIDYesButton();
  EXPECT_EQ(Variables::playerNick, "");
  EXPECT_EQ(menu->nickName->text, "");
  EXPECT_EQ(Clip(nickPopUp->popUp), "PopUpHide");
  Seconds(0.24);
  EXPECT_FALSE(Shown(menu->nickNamePopUp));
  EXPECT_EQ(SavedProfile(dataDir), "") << "the popup itself does not save";

  menu->PlayButton();
  EXPECT_TRUE(menu->waiting());
  EXPECT_NE(SavedProfile(dataDir).find("\"playerNick\":\"\""), std::string::npos) << SavedProfile(dataDir);
}

TEST_F(MenuManagerTest, WaitingSequenceScriptsItsTextsAndVolumesAndAsksForOneRoomAt3_8s) {
  ToMainMenu();
  menu->PlayButton();
  EXPECT_EQ(Clip(menu->playButton), "ClickButton");
  EXPECT_TRUE(Shown(menu->howToPlayPopUp));
  EXPECT_FLOAT_EQ(music->volume, 0.2f);
  // The dots cycle every 0.2 s from 2.0 s to 3.8 s; the room is asked for once, at 3.8 s (to the
  // frame: steps land in the first frame at or after their time).
  const char* dots[] = {"Connecting.", "Connecting..", "Connecting...", "Connecting.", "Connecting..",
                        "Connecting...", "Connecting.", "Connecting..", "Connecting..."};
  Seconds(1.96);
  EXPECT_FALSE(Shown(menu->lookingForPlayers));
  for (const char* expected : dots) {
    Seconds(0.14);
    EXPECT_TRUE(Shown(menu->lookingForPlayers));
    EXPECT_EQ(menu->lookingForPlayers->text, expected);
    EXPECT_EQ(menu->roomRequests(), 0);
    Seconds(0.06);
  }
  const double joined = 3.76 + SecondsUntil([&] { return menu->roomRequests() > 0; });
  EXPECT_NEAR(joined, 3.8, 2.5 * kFrame);
  EXPECT_EQ(menu->roomRequests(), 1);
  EXPECT_EQ(menu->lookingForPlayers->text, "Looking for Players.");
  menu->PlayButton();  // a press while waiting asks for nothing more

  // The scripted count, each text with the music volume it brings in (-1: unchanged).
  struct Step {
    std::string text;
    float volume;
  };
  std::vector<Step> expected{{"Looking for Players.", 0.2f}, {"Looking for Players: 01/10..", 0.15f},
                             {"Looking for Players: 02/10...", 0.15f}, {"Looking for Players: 03/10.", 0.15f},
                             {"Looking for Players: 04/10..", 0.15f}, {"Looking for Players: 05/10...", 0.1f},
                             {"Looking for Players: 06/10.", 0.1f}, {"Looking for Players: 07/10..", 0.05f},
                             {"Looking for Players: 08/10...", 0.05f}, {"Looking for Players: 09/10.", 0.f},
                             {"Looking for Players: 10/10..", 0.f}};
  std::vector<Step> seen{{menu->lookingForPlayers->text, music->volume}};
  while (menu->waiting() && seen.size() < 20) {
    Frames(1);
    if (menu->lookingForPlayers->text != seen.back().text) seen.push_back({menu->lookingForPlayers->text, music->volume});
  }
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].text, expected[i].text);
    EXPECT_FLOAT_EQ(seen[i].volume, expected[i].volume) << expected[i].text;
  }
  EXPECT_EQ(menu->roomRequests(), 1);
}

TEST_F(MenuManagerTest, NoRaceMeansAConnectionErrorBetween21_8And35_3sAndAWayBack) {
  ToMainMenu();
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    const double pressed = Time::time;
    menu->PlayButton();
    while (!Shown(menu->conectionErrorPopup) && Time::time - pressed < 40) Frames(1);
    const double after = Time::time - pressed;
    EXPECT_GE(after, 21.8 - 1e-6);
    EXPECT_LE(after, 35.3 + 0.25);  // each random wait may run into the next frame
    EXPECT_FALSE(Shown(menu->howToPlayPopUp));
    EXPECT_FALSE(Shown(menu->lookingForPlayers));
    EXPECT_FALSE(menu->waiting());

    // The popup's control takes the player back with the music up again, ready to play.
    menu->ConectionErrorBackButton();
    EXPECT_FALSE(Shown(menu->conectionErrorPopup));
    EXPECT_TRUE(Shown(menu->mainMenuButtons));
    EXPECT_FLOAT_EQ(music->volume, 0.7f);
  }
  EXPECT_EQ(menu->roomRequests(), 6) << "each new press asks for a room again";
}

TEST_F(MenuManagerTest, HoldingBackKeepsTheQuitPopupAndSuspendsTheFramesOtherChecks) {
  ToMainMenu();
  remote->forceUpdate = true;
  remote->version = "0.0.1-old";
  Network::serverSettings.address = "192.0.2.1";  // a real server, out of reach
  Device::SetOffline(true);
  const float idle = menu->currentTimeWaitingAnimation;
  Input::InjectKey(KeyCode::Escape, true);
  Frames(30);
  EXPECT_TRUE(Shown(menu->exitPopUp));
  EXPECT_FALSE(Shown(menu->newVersion));
  EXPECT_FALSE(Shown(menu->noInternet));
  EXPECT_FLOAT_EQ(menu->currentTimeWaitingAnimation, idle);

  Input::InjectKey(KeyCode::Escape, false);
  Frames(1);
  EXPECT_TRUE(Shown(menu->newVersion));
  EXPECT_TRUE(Shown(menu->noInternet));
  EXPECT_GT(menu->currentTimeWaitingAnimation, idle);

  // "No" hides the question with its clip, 0.2 s later.
  menu->PopUpCloseNoButton();
  EXPECT_EQ(Clip(&menu->exitPopUp->transform().children()[0]->gameObject()), "PopUpHide");
  Seconds(0.16);
  EXPECT_TRUE(Shown(menu->exitPopUp));
  Seconds(0.06);
  EXPECT_FALSE(Shown(menu->exitPopUp));
  menu->PopUpCloseYesButton();
  EXPECT_TRUE(world.quitRequested());
}

// With the embedded server, the room server is inside this process: no network is needed to race
// bots, so no notice. A real server is out of reach without a network or a connection.
TEST_F(MenuManagerTest, NoInternetNoticeFollowsWhetherTheRoomServerCanBeReached) {
  ToMainMenu();
  struct Case {
    const char* server;
    bool offline, notice;
  };
  for (Case c : {Case{"", false, false}, Case{"", true, false}, Case{"192.0.2.1", true, true}}) {
    Network::serverSettings.address = c.server;
    Device::SetOffline(c.offline);
    Frames(1);
    EXPECT_EQ(Shown(menu->noInternet), c.notice) << "server '" << c.server << "' offline " << c.offline;
  }
}

struct ForcedUpdateCase {
  bool force;
  bool sameVersion;
  bool notice;
};

class ForcedUpdateTest : public MenuFixture, public ::testing::WithParamInterface<ForcedUpdateCase> {};

// The tap to continue comes 5.0 s after the scene started, unless an update is forced: then the
// notice covers the screen and the tap never comes. An update "forced" for this very version is no
// update at all.
TEST_P(ForcedUpdateTest, TapToContinueAtFiveSecondsUnlessAnUpdateIsForced) {
  const ForcedUpdateCase c = GetParam();
  remote->forceUpdate = c.force;
  remote->version = c.sameVersion ? Device::Version() : "9.9.9";
  StartScene();
  EXPECT_TRUE(Shown(menu->loadingScreen));
  Frames(1);
  EXPECT_FALSE(loadingButton->IsInteractable());
  EXPECT_FALSE(Shown(loading->tapToContinue));
  // Measured from the scene's first frame, the tap comes at 5.0 s to the frame, or never.
  const double offered = 2 * kFrame + SecondsUntil([&] { return Shown(loading->tapToContinue); }, 10);
  if (c.notice) {
    EXPECT_GT(offered, 9.9);
  } else {
    EXPECT_NEAR(offered, 5.0 + kFrame, 2.5 * kFrame);
  }
  EXPECT_EQ(Shown(menu->newVersion), c.notice);
  EXPECT_EQ(loadingButton->IsInteractable(), !c.notice);
  EXPECT_FALSE(Shown(loading->loadingBar));
  Seconds(5);
  EXPECT_EQ(Shown(loading->tapToContinue), !c.notice);
  if (!c.notice) {
    EXPECT_GT(loading->loadingBarFill->fillAmount, 0.99f) << "the bar has glided full";
  }
}

INSTANTIATE_TEST_SUITE_P(Menu, ForcedUpdateTest,
                         ::testing::Values(ForcedUpdateCase{false, false, false}, ForcedUpdateCase{true, true, false},
                                           ForcedUpdateCase{true, false, true}),
                         [](const ::testing::TestParamInfo<ForcedUpdateCase>& info) {
                           return std::string(!info.param.force ? "NotForced"
                                              : info.param.sameVersion ? "ForcedForThisVersion"
                                                                       : "ForcedForAnother");
                         });

TEST_F(MenuManagerTest, TheCharacterGesturesAboutEveryTwentySecondsWhateverIsOpen) {
  ToMainMenu();
  menu->RankingButton();  // a popup open all along
  int gestures = 0;
  bool inWaiting = false;
  for (int f = 0; f < static_cast<int>(61.5 / kFrame); ++f) {
    Frames(1);
    bool now = animator->GetCurrentStateName().rfind("Waiting", 0) == 0;
    if (now && !inWaiting) {
      ++gestures;
      EXPECT_NEAR(Time::time, 20.0 * gestures, 0.3) << "gesture " << gestures;
    }
    inWaiting = now;
  }
  EXPECT_EQ(gestures, 3);
}

TEST_F(MenuManagerTest, PopupsOpenOverTheMenuAndCloseWithTheirClip) {
  ToMainMenu();
  struct Case {
    const char* name;
    std::function<void()> open, close;
    GameObject* popUp;
    GameObject* content;
    double hideAfter;  // s
  };
  Case cases[] = {
      {"ranking", [&] { menu->RankingButton(); }, [&] { menu->CloseRankingPopUp(); }, menu->rankingPopUP, menu->rankingPopUPContent, 0.3},
      {"friends", [&] { menu->FriendsButton(); }, [&] { menu->CloseFriendsPopUp(); }, menu->friendsPopUp, menu->friendsPopUpContent, 0.3},
      {"shop", [&] { menu->ShopButton(); }, [&] { menu->CloseShop(); }, shop->popUp, shop->popUp, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    EXPECT_TRUE(Shown(c.popUp));
    EXPECT_FALSE(Shown(menu->mainMenuButtons));
    Seconds(0.5);
    c.close();
    EXPECT_TRUE(Shown(menu->mainMenuButtons)) << "the menu comes back at once";
    EXPECT_EQ(Clip(c.content), "PopUpHide");
    Seconds(c.hideAfter - 0.04);
    EXPECT_TRUE(Shown(c.popUp));
    Seconds(0.06);
    EXPECT_FALSE(Shown(c.popUp));
  }
  // The gift panel opens over the menu the same way; closing it is the panel's own business.
  menu->RewardButton();
  EXPECT_TRUE(Shown(menu->rewardsPanel));
  EXPECT_FALSE(Shown(menu->mainMenuButtons));
}

}  // namespace
}  // namespace rr::test
