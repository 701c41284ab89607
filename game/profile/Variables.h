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

  void Awake() override;
  void Start() override { Load(); }
  void OnDestroy() override;

  // Reads <data folder>/Variables.json. A missing, unreadable or broken file gives a new profile
  // in memory (written at the next Save); an old or missing skin table is rebuilt.
  static void Load();
  // Writes the profile over the file atomically. False (and an error line) when it cannot be
  // written; the profile in memory stays as it is.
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

 private:
  static void CheckSkinTable();
  static void SetSkinEntry(const std::string& skinName, OrderedJson entry);
  static std::string FilePath();
};

}  // namespace rr
