/*
 * Checks how the player's profile is read from a JSON file, repaired, changed in memory and
 * written back, using real files in a temp folder. Most tests put raw text in the profile file,
 * load it into the static fields and the two JSON objects, then compare those or the file after a
 * save. A save without a folder goes to the one last loaded from, so a load has to come first. The
 * static state outlives a test, which is why the fixture overwrites it before each one. The later
 * tests cover damaged, unreadable, linked and blocked files, where the player's old data must
 * survive, and the last one runs the load inside a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/profile/ProfileTypes.h"
#include "game/profile/Variables.h"
#include "tests/engine/device/TempFolder.h"
#include "tests/game/profile/LogCapture.h"

namespace rr {
namespace {

class VariablesTest : public ::testing::Test {
 protected:
  // Also called in the middle of a test to stand for a restart: memory is wiped while the files in
  // dir stay.
  void SetUp() override {
    // Leftovers of an earlier test must not pass for loaded values.
    Variables::playerNick = "stale";
    // No load in these tests is expected to give -99, so a field that a load forgets to set shows
    // up. Base serves the same end for the skin, since the default is Hobo.
    Variables::coins = Variables::stars = Variables::energyDrinks = Variables::level = Variables::exp = -99;
    Variables::skinSelected = SkinName::Base;
    Variables::mySkinsJSON = OrderedJson::object();
    Variables::variablesJSON = OrderedJson::object();
  }
  void Write(const std::string& text) { test::TempFolder::Write(dir / Variables::kFileName, text); }
  std::string FileText() { return test::TempFolder::Read(dir / Variables::kFileName); }
  // Parses strictly and throws on bad JSON, so a test that uses this also proves that the saved
  // file is well formed.
  OrderedJson File() { return OrderedJson::parse(FileText()); }
  void Load(const std::string& text) {
    Write(text);
    Variables::LoadFrom(dir.path());
  }
  // The JSON type keeps members in insertion order, so comparing these lists checks the order of
  // the keys as well as their presence.
  static std::vector<std::string> Keys(const OrderedJson& o) {
    std::vector<std::string> out;
    for (auto& [k, v] : o.items()) out.push_back(k);
    return out;
  }
  test::TempFolder dir;
};

TEST_F(VariablesTest, FirstStartGivesANewProfileAndWritesNothingUntilSaved) {
  test::LogCapture log(true);
  Variables::LoadFrom(dir.path());
  EXPECT_EQ(Variables::playerNick, "Guest");
  EXPECT_EQ(Variables::coins, 0);
  EXPECT_EQ(Variables::stars, 0);
  EXPECT_EQ(Variables::energyDrinks, 0);
  EXPECT_EQ(Variables::level, 1);
  EXPECT_EQ(Variables::exp, 0);
  EXPECT_EQ(Variables::skinSelected, SkinName::Hobo);
  EXPECT_EQ(Variables::mySkinsJSON, Variables::InitialSkinTable());
  // SkinName runs from 0 to 44, which makes 45 names. The three that are not sold have no entry,
  // which leaves 42.
  EXPECT_EQ(Variables::mySkinsJSON.size(), 42u);
  for (const char* notSold : {"Base", "Woman", "HouseWife"}) EXPECT_FALSE(Variables::mySkinsJSON.contains(notSold));
  // A first start is normal: the line is there for the curious, not as a warning.
  EXPECT_NE(log.text().find("info: ERROR 2 - : "), std::string::npos) << log.text();
  EXPECT_NE(log.text().find("No such file or directory"), std::string::npos) << log.text();
  EXPECT_EQ(log.text().find("warning"), std::string::npos) << log.text();
  // Loading alone must not create the file; it appears with the save below.
  EXPECT_EQ(dir.Listing(), "");

  ASSERT_TRUE(Variables::Save());
  const std::string text = FileText();
  EXPECT_EQ(text.find_first_of(" \n"), std::string::npos) << "compact form";
  EXPECT_EQ(Keys(File()), (std::vector<std::string>{"playerNick", "coins", "stars", "level", "exp", "skinSelected",
                                                    "mySkins", "energyDrinks"}));
  EXPECT_EQ(File()["mySkins"]["Biker"], OrderedJson::parse(R"({"speed":4,"unlocked":false})"));
  EXPECT_EQ(dir.Listing(), "Variables.json;");
}

TEST_F(VariablesTest, SavedValuesComeBackAndUnknownMembersSurvive) {
  // Hobo's entry has its unlocked flag, which marks the table as current. It is taken as it
  // stands, with one skin, and not filled up to 42.
  Load(R"({"future":{"a":[1,2]},"playerNick":"Ana","coins":5,"mySkins":{"Hobo":{"speed":0,"unlocked":true}},"z":1})");
  Variables::coins += 120;
  Variables::stars = 7;
  Variables::energyDrinks = 2;
  Variables::level = 4;
  Variables::exp = 33;
  Variables::skinSelected = SkinName::Witch;
  Variables::UnlockSkin("Biker");
  Variables::SkinIncreaseSpeed("Biker");
  ASSERT_TRUE(Variables::Save());
  // Members that were in the file keep their places, unknown ones included. Those it lacked are
  // added behind them.
  EXPECT_EQ(Keys(File()), (std::vector<std::string>{"future", "playerNick", "coins", "mySkins", "z", "stars",
                                                    "energyDrinks", "level", "exp", "skinSelected"}));

  // Without this reset the values set above would still be in memory and would pass for loaded
  // ones.
  SetUp();
  Variables::LoadFrom(dir.path());
  EXPECT_EQ(Variables::playerNick, "Ana");
  EXPECT_EQ(Variables::coins, 125);
  EXPECT_EQ(Variables::stars, 7);
  EXPECT_EQ(Variables::energyDrinks, 2);
  EXPECT_EQ(Variables::level, 4);
  EXPECT_EQ(Variables::exp, 33);
  EXPECT_EQ(Variables::skinSelected, SkinName::Witch);
  EXPECT_TRUE(Variables::SkinUnlocked("Hobo"));
  EXPECT_TRUE(Variables::SkinUnlocked("Biker"));
  EXPECT_EQ(Variables::SkinSpeed("Biker"), 1);  // the loaded table stays: Biker had no entry
  EXPECT_EQ(Variables::variablesJSON["future"], OrderedJson::parse(R"({"a":[1,2]})"));
  EXPECT_EQ(Variables::variablesJSON["mySkins"], Variables::mySkinsJSON);
}

TEST_F(VariablesTest, AnOldFlagOnlySkinTableIsConvertedKeepingTheFlags) {
  // The old form holds a bare flag per skin instead of an object. The text "true" and the number 1
  // count as unlocked too.
  Load(R"({"mySkins":{"Hobo":true,"Biker":false,"Clown":"true","Witch":1}})");
  const OrderedJson& t = Variables::mySkinsJSON;
  ASSERT_EQ(t.size(), 42u);
  EXPECT_EQ(t["Hobo"], OrderedJson::parse(R"({"speed":0,"unlocked":true})"));
  EXPECT_EQ(t["Biker"], OrderedJson::parse(R"({"speed":4,"unlocked":false})"));
  // A skin the old table does not mention gets its starting speed and a null flag, which reads as
  // locked.
  EXPECT_EQ(t["Nerd"], OrderedJson::parse(R"({"speed":0,"unlocked":null})"));
  EXPECT_TRUE(Variables::SkinUnlocked("Clown"));
  EXPECT_TRUE(Variables::SkinUnlocked("Witch"));
  EXPECT_FALSE(Variables::SkinUnlocked("Nerd"));
  EXPECT_EQ(Variables::SkinSpeed("BunnyGuy"), 10);
  // The converted table follows the order of the starting table, not the order in the file.
  EXPECT_EQ(Keys(t), Keys(Variables::InitialSkinTable()));
  EXPECT_EQ(Variables::variablesJSON["mySkins"], t);
}

TEST_F(VariablesTest, ABrokenHoboEntryRebuildsTheTableWithoutLosingTheOtherSkins) {
  // Hobo's entry lacks the unlocked flag, and that alone causes the rebuild. Values found in the
  // file win, so Biker keeps 9 instead of the starting 4, while Emo, saved without a speed, is
  // given one.
  Load(R"({"mySkins":{"Hobo":{"speed":0},"Biker":{"speed":9,"unlocked":true},"Emo":{"unlocked":true}}})");
  EXPECT_EQ(Variables::mySkinsJSON["Biker"], OrderedJson::parse(R"({"speed":9,"unlocked":true})"));
  EXPECT_EQ(Variables::mySkinsJSON["Emo"], OrderedJson::parse(R"({"speed":1,"unlocked":true})"));
  EXPECT_FALSE(Variables::SkinUnlocked("Hobo"));
}

TEST_F(VariablesTest, SkinsOutsideTheStartingTableSurviveARebuiltTable) {
  // No Hobo flag: the table is rebuilt at this load and, its Hobo flag still null, at every one.
  Load(R"({"mySkins":{"Base":true,"Woman":{"speed":2,"unlocked":true},"Biker":true,"Mystery":[1]}})");
  Variables::UnlockSkin("HouseWife");
  ASSERT_TRUE(Variables::SaveTo(dir.path()));
  // The second round loads what the first one saved, so an entry lost or altered by a rebuild
  // would show here.
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    Variables::LoadFrom(dir.path());
    const OrderedJson& t = Variables::mySkinsJSON;
    // The 42 starting skins plus Base, Woman, HouseWife and Mystery.
    EXPECT_EQ(t.size(), 46u);
    // Base has no starting speed to take over, so its old flag is converted with a null speed.
    EXPECT_EQ(t["Base"], OrderedJson::parse(R"({"speed":null,"unlocked":true})"));
    EXPECT_EQ(t["Woman"], OrderedJson::parse(R"({"speed":2,"unlocked":true})"));
    EXPECT_TRUE(Variables::SkinUnlocked("HouseWife"));
    EXPECT_EQ(t["Biker"], OrderedJson::parse(R"({"speed":4,"unlocked":true})"));
    // An entry that is neither a flag nor an object is carried along unchanged.
    EXPECT_EQ(t["Mystery"], OrderedJson::parse("[1]"));
    ASSERT_TRUE(Variables::SaveTo(dir.path()));
  }
}

TEST_F(VariablesTest, MissingKeysReadByTheRules) {
  struct Case {
    const char* file;
    int level, exp;
  };
  // A missing, false or empty level becomes 1, while exp falls back to 0. Numbers written as text
  // are read and cut to whole ones, so "12.9" gives 12.
  const Case cases[] = {
      {R"({})", 1, 0},
      {R"({"level":7,"exp":12})", 7, 12},
      {R"({"level":"7","exp":"12.9"})", 7, 12},
      {R"({"level":0,"exp":0})", 0, 0},  // a number reads true, so 0 stands
      {R"({"level":false,"exp":null})", 1, 0},
      {R"({"level":"","exp":{}})", 1, 0},
  };
  for (const Case& c : cases) {
    Load(c.file);
    EXPECT_EQ(Variables::level, c.level) << c.file;
    EXPECT_EQ(Variables::exp, c.exp) << c.file;
    EXPECT_EQ(Variables::coins, 0) << c.file;
    EXPECT_EQ(Variables::stars, 0) << c.file;
    EXPECT_EQ(Variables::energyDrinks, 0) << c.file;
    // The name "Guest" belongs to a new profile. A readable object without a nickname leaves it
    // empty, even when the object is {}.
    EXPECT_EQ(Variables::playerNick, "") << c.file;  // no text
    EXPECT_EQ(Variables::skinSelected, SkinName::Hobo) << c.file;
    EXPECT_EQ(Variables::mySkinsJSON.size(), 42u) << c.file;
  }
}

TEST_F(VariablesTest, SkinSelectedByNameOrValueAndAnUnknownNameKeepsHobo) {
  struct Case {
    const char* value;
    SkinName expected;
  };
  // Witch is the last skin, with value 44, so 45 is out of range. "Nobody" is loaded right after
  // three Witch cases, so getting Hobo also proves that the previous selection does not linger.
  const Case cases[] = {{R"("Witch")", SkinName::Witch}, {R"("44")", SkinName::Witch}, {"44", SkinName::Witch},
                        {R"("Nobody")", SkinName::Hobo}, {R"("45")", SkinName::Hobo}, {"null", SkinName::Hobo}};
  for (const Case& c : cases) {
    Load(std::string(R"({"coins":3,"mySkins":{"Hobo":true},"skinSelected":)") + c.value + "}");
    EXPECT_EQ(Variables::skinSelected, c.expected) << c.value;
    // Reading goes on past an unknown name: the old table is still converted.
    EXPECT_EQ(Variables::mySkinsJSON["Hobo"]["unlocked"], true) << c.value;
    EXPECT_EQ(Variables::coins, 3) << c.value;
  }
}

TEST_F(VariablesTest, UnlockAndSpeedUpKeepTheOtherHalfOfTheEntry) {
  Variables::LoadFrom(dir.path());
  Variables::UnlockSkin("Base");  // no entry: speed stays null
  EXPECT_EQ(Variables::mySkinsJSON["Base"], OrderedJson::parse(R"({"speed":null,"unlocked":true})"));
  EXPECT_EQ(Variables::SkinSpeed("Base"), 0);
  // A null speed counts as 0, so the first increase gives 1.
  Variables::SkinIncreaseSpeed("Base");
  EXPECT_EQ(Variables::mySkinsJSON["Base"], OrderedJson::parse(R"({"speed":1,"unlocked":true})"));

  Variables::SkinIncreaseSpeed("Devil");  // locked stays locked
  EXPECT_EQ(Variables::mySkinsJSON["Devil"], OrderedJson::parse(R"({"speed":10,"unlocked":false})"));
  Variables::UnlockSkin("Devil");
  EXPECT_EQ(Variables::mySkinsJSON["Devil"], OrderedJson::parse(R"({"speed":10,"unlocked":true})"));
  // Readers of variablesJSON see the change before any save, and nothing was written.
  EXPECT_EQ(Variables::variablesJSON["mySkins"]["Devil"], Variables::mySkinsJSON["Devil"]);
  EXPECT_EQ(dir.Listing(), "");
}

TEST_F(VariablesTest, AFileWithNothingReadableGivesANewProfileAndADiagnostic) {
  // The list mixes valid JSON that is not an object, text that does not parse and an empty file.
  // All of them end in the same new profile.
  const char* broken[] = {"", "[1,2]", "\"text\"", "42", "nonsense", "\xff\xfe"};
  for (const char* text : broken) {
    test::LogCapture log;
    Load(text);
    EXPECT_EQ(Variables::playerNick, "Guest") << text;
    EXPECT_EQ(Variables::coins, 0) << text;
    EXPECT_EQ(Variables::level, 1) << text;
    EXPECT_EQ(Variables::variablesJSON, Variables::NewProfile()) << text;
    // rfind with position 0 can match only at the very start, so the log has to begin with this
    // word.
    EXPECT_EQ(log.text().rfind("ERROR ", 0), 0u) << text << " -> " << log.text();
    EXPECT_NE(log.text().find(" - : "), std::string::npos) << log.text();
    EXPECT_EQ(FileText(), text) << "nothing is written on load";
  }
}

// The copies kept beside the profile file, with what each holds.
std::vector<std::string> KeptCopies(const test::TempFolder& dir) {
  // The directory is listed in no fixed order, so comparing the result with a list is dependable
  // only while there is at most one copy.
  std::vector<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    if (name.rfind(std::string(Variables::kFileName) + ".bak-", 0) == 0) out.push_back(test::TempFolder::Read(e.path()));
  }
  return out;
}

// A file the strict grammar rejects is read as far as it can be; before the first save writes
// over it, it is kept beside the new file, byte for byte.
TEST_F(VariablesTest, ARejectedFileIsReadAsFarAsItCanBeAndKeptBeforeTheFirstSave) {
  // Builds little-endian UTF-16 by hand: the byte-order mark, then each ASCII character followed
  // by a zero byte. The braces make a two-character string, which keeps the zero that a C string
  // would end at.
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string(R"({"coins":8})")) utf16 += std::string{c, '\0'};
  struct Case {
    const char* name;
    std::string text;
    int coins;
    std::string nick;
  };
  // The stray byte 0xff comes back as the replacement character U+FFFD, bytes EF BF BD. 1e400 is
  // beyond a double and is held at the largest int, 2147483647. In the last case the text stops
  // inside Biker's entry, and what stands before the cut is still read.
  const std::vector<Case> cases = {
      {"trailing comma", R"({"playerNick":"Ana","coins":5,})", 5, "Ana"},
      {"comment", "{\"coins\":5 // from the shop\n}", 5, ""},
      {"broken UTF-8 in the nickname", "{\"playerNick\":\"Ana\xff\",\"coins\":9}", 9, "Ana\xEF\xBF\xBD"},
      {"UTF-16 with a byte-order mark", utf16, 8, ""},
      {"a number too large, known member or not", R"({"coins":1e400,"future":[1e999]})", 2147483647, ""},
      {"cut short", R"({"playerNick":"Ana","coins":1200,"mySkins":{"Hobo":{"speed":0,"unlocked":true},"Biker":{"spe)",
       1200, "Ana"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with an empty folder, since a copy kept by the case before would be counted
    // in this one.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    Load(c.text);
    EXPECT_EQ(Variables::coins, c.coins);
    EXPECT_EQ(Variables::playerNick, c.nick);
    EXPECT_EQ(Variables::mySkinsJSON.size(), 42u);
    ASSERT_TRUE(Variables::Save());
    // Comparing whole lists demands exactly one copy with the very bytes that were loaded, not a
    // tidied form of them.
    EXPECT_EQ(KeptCopies(dir), std::vector<std::string>{c.text});
    EXPECT_EQ(File()["coins"], c.coins);
    ASSERT_TRUE(Variables::Save());
    EXPECT_EQ(KeptCopies(dir).size(), 1u) << "one copy: later saves write the file that is now ours";
  }
  // What was read of a file cut short keeps its flags; the skins after the cut start as new.
  EXPECT_TRUE(Variables::SkinUnlocked("Hobo"));
  // These checks read the static state left by the last case of the loop, so the cut-short file
  // has to stay last in the table.
  EXPECT_EQ(Variables::SkinSpeed("Biker"), 4);
  EXPECT_EQ(Variables::SkinSpeed("Santa"), 9);
}

TEST_F(VariablesTest, ANewProfileIsNotWrittenOverAFileThatAppearedSinceTheLoad) {
  Variables::LoadFrom(dir.path());  // nothing there yet
  Write(R"({"coins":77})");         // another copy of the game saved meanwhile
  // The load found no file, so Save has to look again at the time of writing. The 77 coins are
  // kept in a copy, as the profile in memory knows nothing of them.
  ASSERT_TRUE(Variables::Save());
  EXPECT_EQ(KeptCopies(dir), std::vector<std::string>{R"({"coins":77})"});
}

TEST_F(VariablesTest, NestingTooDeepToWriteBackLoadsAndSaves) {
  // 100000 nested arrays. Code that walks JSON by recursion uses stack for each level and could
  // run out, so both the load and the save have to cope with the depth.
  Load(R"({"coins":3,"deep":)" + std::string(100000, '[') + std::string(100000, ']') + "}");
  EXPECT_EQ(Variables::coins, 3);
  EXPECT_TRUE(Variables::Save());
  EXPECT_EQ(File()["coins"], 3);
}

// A file that is there but cannot be read is never written over: the profile lives in memory,
// the player hears it once, and the next load tries again.
TEST_F(VariablesTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string file = dir / Variables::kFileName;
  std::filesystem::create_directory(file);  // reading it fails, and not for want of a file
  // This inner file is the witness: if the save cleared the folder to make room for the profile,
  // it would be gone.
  test::TempFolder::Write(file + "/inside", "mine");
  test::LogCapture log;
  Variables::LoadFrom(dir.path());
  EXPECT_TRUE(Variables::saveBlocked());
  EXPECT_EQ(Variables::playerNick, "Guest");
  EXPECT_NE(Variables::TakeNotice().find("cannot be saved"), std::string::npos);
  EXPECT_EQ(Variables::TakeNotice(), "") << "once";
  Variables::coins = 50;
  // The refused save reports false and leaves the profile in memory alone, so the 50 coins are
  // still there afterwards.
  EXPECT_FALSE(Variables::Save());
  EXPECT_EQ(test::TempFolder::Read(file + "/inside"), "mine");
  EXPECT_EQ(Variables::coins, 50);

  std::filesystem::remove_all(file);
  Write(R"({"coins":4})");
  // Removing the obstacle is followed by a new load, which lifts the block and replaces the 50
  // coins in memory with the 4 on disk.
  Variables::LoadFrom(dir.path());
  EXPECT_FALSE(Variables::saveBlocked());
  EXPECT_EQ(Variables::coins, 4);
  EXPECT_TRUE(Variables::Save());
  // This file was valid and was loaded in full, so overwriting it needs no copy, unlike a file the
  // strict grammar rejects.
  EXPECT_TRUE(KeptCopies(dir).empty());
}

// A profile kept elsewhere behind a symbolic link stays there, and so does the link.
TEST_F(VariablesTest, ASymbolicLinkIsWrittenThrough) {
  std::filesystem::create_directory(dir / "real");
  // The trailing comma makes this a rejected file, so the save also has to keep a copy, and that
  // copy belongs in the target's folder.
  test::TempFolder::Write(dir / "real/profile.json", R"({"coins":1,})");
  // A relative target is resolved from the folder that holds the link, here dir, and not from the
  // working directory.
  std::filesystem::create_symlink("real/profile.json", dir / Variables::kFileName);
  Variables::LoadFrom(dir.path());
  EXPECT_EQ(Variables::coins, 1);
  Variables::coins = 2;
  ASSERT_TRUE(Variables::Save());
  // Renaming a new file onto the link's own path would replace the link with a plain file and
  // leave the real profile at 1 coin.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / Variables::kFileName));
  EXPECT_EQ(OrderedJson::parse(test::TempFolder::Read(dir / "real/profile.json"))["coins"], 2);
  bool keptBesideTheTarget = false;
  // The copy is found by its content, not its name. The profile itself now holds 2 coins, so a
  // match can only be the copy.
  for (auto& e : std::filesystem::directory_iterator(dir / "real"))
    keptBesideTheTarget |= test::TempFolder::Read(e.path()) == R"({"coins":1,})";
  EXPECT_TRUE(keptBesideTheTarget);
}

TEST_F(VariablesTest, ASaveThatCannotWriteKeepsTheProfileInMemoryAndTheOldFile) {
  Load(R"({"coins":10})");
  ASSERT_TRUE(Variables::Save());
  const std::string before = FileText();
  Variables::coins = 999;
  Variables::UnlockSkin("Santa");

  test::LogCapture log;
  test::TempFolder::Write(dir / "plain", "x");
  EXPECT_FALSE(Variables::SaveTo(dir / "plain"));  // the folder is a file
  std::filesystem::create_directory(dir / "busy");
  // A folder with the profile's own name stands where the file should go, so this save fails at
  // the file itself, while the one before fails at its folder.
  std::filesystem::create_directory(dir / ("busy/" + std::string(Variables::kFileName)));
  EXPECT_FALSE(Variables::SaveTo(dir / "busy"));  // the file's place is taken by a folder
  EXPECT_NE(log.text().find("profile not saved"), std::string::npos) << log.text();
  EXPECT_EQ(Variables::coins, 999);
  EXPECT_TRUE(Variables::SkinUnlocked("Santa"));
  // Both failed saves aimed at other places, so the profile saved first must be unchanged, still
  // with 10 coins.
  EXPECT_EQ(FileText(), before);
  // A failed save does not block later ones: the 999 coins held in memory reach the disk here.
  EXPECT_TRUE(Variables::SaveTo(dir.path()));
  EXPECT_EQ(File()["coins"], 999);
}

TEST_F(VariablesTest, BrokenTextInTheNicknameStillSaves) {
  Variables::LoadFrom(dir.path());
  // The byte 0xff never occurs in valid UTF-8, and a strict JSON writer refuses such text. The
  // save replaces it in the file with U+FFFD instead of failing.
  Variables::playerNick = "Ana\xff";
  ASSERT_TRUE(Variables::Save());
  EXPECT_EQ(File()["playerNick"], "Ana\xEF\xBF\xBD");
}

// A menu reader that takes the profile in its own Start.
struct ProfileReader : Component {
  // Stays at -1 if Start never ran, which tells that apart from a Start that ran too early and saw
  // a wrong number.
  int coinsSeen = -1;
  void Start() override { coinsSeen = Variables::coins; }
};

TEST_F(VariablesTest, TheSceneLoadsTheProfileBeforeItsReadersStartAndSavesOutsideIt) {
  RegisterProfileTypes();
  Registry::Register<ProfileReader>("TestProfileReader");
  // The component is given no folder, so the device's data folder is what leads it to the file
  // written next.
  Device::SetDataDir(dir.path());
  Write(R"({"coins":42})");
  {
    World world;
    world.MakeCurrent();
    // If Start simply ran in order of creation, this reader would come before the profile and see
    // the -99 from SetUp. Seeing 42 shows that the load is done before then.
    auto* reader = world.CreateObject("Menu")->AddComponent<ProfileReader>();  // created first
    auto* vars = world.CreateObject("Profile")->AddComponent<Variables>();
    // Instance is set as soon as the component is added, before a frame has run.
    EXPECT_EQ(Variables::Instance, vars);
    world.StepFrames(1);
    EXPECT_EQ(reader->coinsSeen, 42);
  }
  // The race scene has no Variables component: pick-ups still save.
  EXPECT_EQ(Variables::Instance, nullptr);
  // The static fields outlive the world that loaded them, so 42 + 3 = 45 can be saved with no
  // component present.
  Variables::coins += 3;
  EXPECT_TRUE(Variables::Save());
  EXPECT_EQ(File()["coins"], 45);
  // The setting is global and the temp folder goes away with the fixture, so a later test must not
  // inherit its path.
  Device::SetDataDir("");
}

}  // namespace
}  // namespace rr
