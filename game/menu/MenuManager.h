#pragma once
// The menu scene's controller, on the object named "MenuManager". The app starts here and every
// race comes back here, so it runs once per visit: the first visit shows the loading screen, a
// visit after a race hands over to the results. It keeps the nickname, coins and stars on screen,
// opens and closes the menu's popups, and covers matchmaking with a scripted waiting sequence
// that asks for a room once, 3.8 s after play. Every frame it watches the back key, the forced
// update switch, whether the room server can be reached, and the idle time that makes the menu
// character gesture.
//
// The skin browser (MenuSkinBrowser.cpp) and the race results (MenuResults.cpp) are further
// methods of this class, in their own files.
#include <cstddef>
#include <string>

#include "engine/core/Component.h"

namespace rr {

class AudioManager;
class CameraMovement;
class Image;
class LoadingScreen;
class MenuPlayer;
class NetworkManager;
class PopUpShop;
class RemoteVariables;
class Shop;
class SkinSelector;
class Text;
class UpgradeStat;
struct Skin;

class MenuManager : public Component {
 public:
  // The scene's menu, set while it lives (the nickname popup, the shop and the autopilot find it).
  static inline MenuManager* instance = nullptr;
  // instance, else the component on the scene object named "MenuManager".
  static MenuManager* Find();

  GameObject* player = nullptr;              // the menu character
  GameObject* menuUI = nullptr;              // root of the main menu's controls
  Text* nickName = nullptr;                  // Variables::playerNick
  Text* coins = nullptr;                     // Variables::coins
  Text* stars = nullptr;                     // Variables::stars
  Text* skinName = nullptr;                  // skin browser: the worn skin's name
  Text* skinPrice = nullptr;                 // skin browser
  Image* skinPriceIcon = nullptr;            // skin browser
  GameObject* playButton = nullptr;          // plays "ClickButton" when pressed
  GameObject* buySkinButton = nullptr;       // skin browser
  GameObject* nextSkinButton = nullptr;      // skin browser
  GameObject* previousSkinButton = nullptr;  // skin browser
  GameObject* upgradeSpeedButton = nullptr;  // skin browser
  GameObject* selectSkinButton = nullptr;    // skin browser
  GameObject* selectedSkinButton = nullptr;  // skin browser
  GameObject* rewardsPanel = nullptr;        // the timed gift panel's container
  GameObject* shopButtons = nullptr;         // controls of the skin browser
  GameObject* mainMenuButtons = nullptr;     // controls of the main menu
  GameObject* howToPlayPopUp = nullptr;      // the tutorial shown while waiting for a race
  Text* lookingForPlayers = nullptr;         // the waiting sequence's text
  GameObject* raceCompletePopUp = nullptr;   // the results popup
  GameObject* exitPopUp = nullptr;           // quit confirmation
  GameObject* loadingScreen = nullptr;       // carries LoadingScreen
  GameObject* noInternet = nullptr;          // shown while the room server is out of reach
  GameObject* newVersion = nullptr;          // the forced update notice
  GameObject* nickNamePopUp = nullptr;       // carries PopUpUserID
  GameObject* rankingPopUP = nullptr;
  GameObject* rankingPopUPContent = nullptr;  // carries "PopUpHide"
  GameObject* friendsPopUp = nullptr;
  GameObject* friendsPopUpContent = nullptr;  // carries "PopUpHide"
  GameObject* conectionErrorPopup = nullptr;
  GameObject* fireworksFX = nullptr;         // celebrations of the results
  GameObject* godRayFX = nullptr;
  GameObject* confettiFX = nullptr;
  GameObject* coinsFX = nullptr;
  RemoteVariables* remoteVariables = nullptr;  // ads switch, current version, forced update
  PopUpShop* popUpShop = nullptr;            // the item shop's confirmation popup
  Shop* shop = nullptr;                      // the item shop
  SkinSelector* skinSelector = nullptr;      // the menu character's; set at scene start
  int coinsReward = 0;                       // coins of the last results payout
  int coinsRewarBase = 100;                  // base of the results coins
  AudioManager* audio = nullptr;             // the object named "AudioManager" when unset
  UpgradeStat* stat = nullptr;               // the skin browser's speed upgrade panel
  MenuPlayer* menuPlayer = nullptr;          // set at scene start
  float timeWaitingAnimationInterval = 20;   // s of idle time before a waiting gesture
  float currentTimeWaitingAnimation = 0;     // s counted so far
  // The level badge of the top bar and the name over the menu character; both optional.
  Text* levelText = nullptr;
  Text* playerLabel = nullptr;
  // The connection error's message: why, when the service said so (else the scene's own text).
  Text* conectionErrorMessage = nullptr;
  // A word about the profile (it could not be read, or not saved), shown once with its text.
  GameObject* profileNotice = nullptr;
  Text* profileNoticeText = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Inicializar();
  void UpdateValues();
  void ConectionError();

  // Button handlers.
  void PlayButton();
  void TapToContinueButton();
  void ShopButton();
  void CloseShop();
  void RewardButton();
  void RankingButton();
  void CloseRankingPopUp();
  void HideRankingPopUp();
  void FriendsButton();
  void CloseFriendsPopUp();
  void HideFriendsPopUp();
  void PopUpQuit();
  void PopUpCloseYesButton();
  void PopUpCloseNoButton();
  // The connection error popup's control: back to the main menu, ready to play again.
  void ConectionErrorBackButton();
  void CloseProfileNotice();

  // Skin browser (MenuSkinBrowser.cpp).
  void OpenShopButon();
  void BackToMenuButton();
  void RightButton();
  void LeftButton();
  void BuySkinButton();
  void SelectSkinButton();
  void IncreaseSpeeedButton();
  void ShowSkinInfo();
  void ShowBuySkinButton();
  void ShowSelectSkinButton();
  void ShowSelectedSkinButton();

  // Results (MenuResults.cpp).
  void CheckFinishedRace();
  void ShowFinishedRacePopUp();
  void CloseAdPopUp();
  void UserWatchAdButton();
  void GiveAdReward();
  void SkippedAd();

  // What this visit's results paid (for the run report): all zero until they are paid, and for
  // a race that pays nothing.
  struct ResultsRecord {
    int place = 0;
    int coins = 0, stars = 0, exp = 0;
    bool doubled = false;
  };
  const ResultsRecord& results() const { return results_; }
  // The results popup is open and waiting to pay (from the popup's opening to its payout).
  bool resultsPending() const { return resultsOpen_ && !resultsPaid_; }

  // The waiting sequence is running (from play to the race scene or the connection error).
  bool waiting() const { return waiting_; }
  // How many times this visit asked for a room.
  int roomRequests() const { return roomRequests_; }

 private:
  Routine LoadEscene();
  void Say(const char* text);
  // Shows step i of the scripted player count; returns how long it stays (s).
  float LookingStep(size_t i);
  Routine HelloAnimation();
  Routine ClosePopUp();
  static void PlayClip(GameObject* g, const std::string& clip);
  void OpenOverMenu(GameObject* popUp);
  void CloseOverMenu(GameObject* content, const std::string& hideMethod);
  AudioManager* Audio();
  NetworkManager* Matchmaking();
  LoadingScreen* Loading();

  // Skin browser: the catalogue entry that prices the skin the character wears.
  const Skin* PricedEntry() const;
  void SetBrowserButton(GameObject* g, bool on, bool wholeComponent);
  // Results: experience through the level manager, the payout (once), its last steps and the
  // coins and stars flying into the top bar.
  void GrantExp(int exp);
  void PayResults(bool doubled);
  void FinishPayout(int coinsBefore, int starsBefore);
  void FlyToCounter(Text* counter, int before, int after, const char* sprite);

  std::string buyStyle_;  // the buy control's own look, back after a locked skin
  ResultsRecord results_;
  bool resultsOpen_ = false, resultsPaid_ = false;
  bool waiting_ = false;
  bool roomAsked_ = false;  // this wait has asked for a room: a failure from now on ends it
  int roomRequests_ = 0;
  std::string conectionErrorDefault_;
  float musicVolume_ = 1;  // the music player's volume when the scene started
  RoutineId waitingRoutine_ = 0;
};

}  // namespace rr
