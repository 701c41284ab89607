#pragma once
// The player's profile, shared by both scenes as static values, and kept in "Variables.json" in
// the data folder. The component lives in the menu scene: it is created with every load of that
// scene and reloads the file when the scene starts, so coins and stars saved during a race are
// read back. `place` and `raceFinished` carry a race's outcome to the menu and are never saved.
//
// `variablesJSON` is the whole file as read and written back (members the game does not know
// survive); `mySkinsJSON` mirrors its "mySkins" member. Change the skin table through
// UnlockSkin/SkinIncreaseSpeed, which keep the two in step, and call Save() after every change.
//
// Load, Save and the skin operations touch only static data, so they are static: the race scene
// has no Variables component (Instance is null there) and still saves its pick-ups.
#include <string>

#include "engine/core/Component.h"
#include "game/common/SkinName.h"
#include "game/profile/ProfileRules.h"

namespace rr {

class Variables : public Component {
 public:
  static constexpr const char* kFileName = "Variables.json";
  static constexpr int kInitialSkinCount = 42;

  // The 42-entry table of a new profile: every skin locked with its starting speed.
  static OrderedJson InitialSkinTable();
  // A whole new profile document, keys in the order a first start writes them.
  static OrderedJson NewProfile();

  static inline std::string playerNick = "Guest";
  static inline int coins = 0;
  static inline int stars = 0;
  static inline int energyDrinks = 0;
  static inline int level = 1;
  static inline int exp = 0;
  static inline SkinName skinSelected = SkinName::Hobo;
  static inline OrderedJson mySkinsJSON = InitialSkinTable();
  static inline OrderedJson variablesJSON = OrderedJson::object();
  static inline Variables* Instance = nullptr;
  static inline int place = 0;              // 1..10, or -1 after a time-up or a left race
  static inline bool raceFinished = false;  // once any race scene has been left
  static inline bool adFinishedOK = true;   // cleared when the results' advert is skipped; not saved

  void Awake() override;
  void Start() override { Load(); }
  void OnDestroy() override;

  // Reads <data folder>/Variables.json, as much of it as can be read (see LenientJson); a file
  // with nothing readable gives a new profile in memory, and an old or missing skin table is
  // rebuilt. A file that exists but cannot be read (permissions, I/O) is never written over: the
  // profile lives in memory only, the player is told once, and the next Load tries again.
  static void Load();
  // Writes the profile over the file atomically, through a symbolic link if the file is one. The
  // first save of a profile that is not the file's own (new, or mended on reading) first keeps
  // the old file beside it ("Variables.json.bak-<date>-<time>"). False (and an error line) when it
  // cannot be written or may not be; the profile in memory stays as it is.
  static bool Save();
  // The same on a given folder, which later Save() calls keep using (tools and tests; Load()
  // returns to the data folder).
  static void LoadFrom(const std::string& folder);
  static bool SaveTo(const std::string& folder);

  // `skinName` is the SkinName's name. Neither saves.
  static void UnlockSkin(const std::string& skinName);
  static void SkinIncreaseSpeed(const std::string& skinName);

  // Readers of the skin table, with the profile's reading rules.
  static int SkinSpeed(const std::string& skinName);
  static bool SkinUnlocked(const std::string& skinName);

  // The compact text Save writes for the current values (also updates variablesJSON).
  static std::string SaveText();

  // Saving is off because the file exists but could not be read (until a Load reads it).
  static bool saveBlocked() { return !blockedPath_.empty(); }
  // A message for the player about their profile (it could not be read, or not saved), handed
  // out once; empty when there is none.
  static std::string TakeNotice();

 private:
  static void CheckSkinTable();
  static void SetSkinEntry(const std::string& skinName, OrderedJson entry);
  static std::string FilePath();
  enum class Source { File, Mended, CutShort, New };
  static Source ReadProfile(const std::string& path);
  static void Notice(std::string text);

  // The file whose contents the profile in memory holds (read as it stood, or last written);
  // any other file that exists is moved aside before the profile is written over it.
  static inline std::string ownPath_;
  // The file that exists but could not be read: never written over.
  static inline std::string blockedPath_;
  static inline bool saveFailedTold_ = false;
  static inline std::string notice_;
};

}  // namespace rr
