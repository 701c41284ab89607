/*
 * Exercises the store that keeps typed values in one JSON file, and Prefs, which keeps such a file
 * in Device's current data folder. Each test works in its own temporary folder and proves
 * persistence by opening another store on the same file.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "engine/device/SettingsStore.h"
#include "tests/engine/device/TempFolder.h"

namespace rr {
namespace {

TEST(SettingsStore, ValuesSurviveAReopenWithTheirKinds) {
  test::TempFolder dir;
  const std::string file = dir / "settings.json";
  {
    // The scope destroys this store before the next one opens, so the values checked below come
    // from disk.
    SettingsStore s(file);
    s.SetInt("ShopCollected_3", 1);
    s.SetFloat("volume", 0.25f);
    s.SetString("nick", "Zoë \"quoted\"");
    s.SetInt("gone", 7);
    s.DeleteKey("gone");
  }
  SettingsStore s(file);
  EXPECT_EQ(s.GetInt("ShopCollected_3"), 1);
  EXPECT_FLOAT_EQ(s.GetFloat("volume"), 0.25f);
  EXPECT_EQ(s.GetString("nick"), "Zoë \"quoted\"");
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_TRUE(s.HasKey("volume"));
  // Asked for as the wrong kind, or missing: the caller's default.
  EXPECT_EQ(s.GetInt("volume", -1), -1);
  EXPECT_EQ(s.GetInt("nick", -2), -2);
  EXPECT_FLOAT_EQ(s.GetFloat("ShopCollected_3", 9.f), 9.f);
  EXPECT_EQ(s.GetString("ShopCollected_3", "d"), "d");
  EXPECT_EQ(s.GetInt("missing", 5), 5);
  // The file is one JSON object, replaced as a whole: no temporary files beside it.
  EXPECT_TRUE(nlohmann::json::parse(test::TempFolder::Read(file)).is_object());
  EXPECT_EQ(dir.Listing(), "settings.json;");
  s.DeleteAll();
  EXPECT_EQ(SettingsStore(file).HasKey("volume"), false);
}

TEST(SettingsStore, ABrokenFileStartsEmptyAndIsRepairedByTheNextChange) {
  test::TempFolder dir;
  const std::string file = dir / "settings.json";
  // A cut-off object, valid JSON that is not an object, and an empty file.
  for (const char* broken : {"{\"a\":1", "[1,2]", ""}) {
    test::TempFolder::Write(file, broken);
    SettingsStore s(file);
    EXPECT_FALSE(s.HasKey("a")) << broken;
    s.SetInt("b", 2);
    // Read while s is still alive and without a call to Save, so SetInt itself must have written
    // the file.
    EXPECT_EQ(SettingsStore(file).GetInt("b"), 2) << broken;
  }
}

TEST(SettingsStore, AnUnwritableFileKeepsTheValuesInMemory) {
  test::TempFolder dir;
  test::TempFolder::Write(dir / "file", "x");
  // The parent is a plain file, so no settings file can be created under it.
  SettingsStore s(dir / "file/settings.json");
  s.SetInt("k", 3);
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(s.GetInt("k"), 3);
}

TEST(Prefs, FollowsTheDataFolder) {
  test::TempFolder a, b;
  Device::SetDataDir(a.path());
  Prefs::SetInt("ShopCollected_0", 1);
  Device::SetDataDir(b.path());
  EXPECT_FALSE(Prefs::HasKey("ShopCollected_0"));
  Device::SetDataDir(a.path());
  EXPECT_EQ(Prefs::GetInt("ShopCollected_0"), 1);
  // Prefs and a directly opened store share the same file format and keys.
  EXPECT_EQ(SettingsStore(a / Prefs::kFileName).GetInt("ShopCollected_0"), 1);
  // Drops the override, since both folders are deleted when the test ends.
  Device::SetDataDir("");
}

}  // namespace
}  // namespace rr
