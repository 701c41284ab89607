#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "engine/device/FileIO.h"
#include "tests/engine/device/TempFolder.h"

namespace rr {
namespace {

TEST(FileIO, ReadAllReturnsTheBytesOrTheErrorOfAMissingFile) {
  test::TempFolder dir;
  std::string bytes("a\0b\nc", 5);
  test::TempFolder::Write(dir / "f.bin", bytes);
  ReadResult r = FileIO::ReadAll(dir / "f.bin");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.bytes, bytes);

  ReadResult missing = FileIO::ReadAll(dir / "none.json");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.code, ENOENT);
  EXPECT_NE(missing.error.find("none.json"), std::string::npos);
}

TEST(FileIO, AtomicReplaceSwapsTheWholeFileAndLeavesNoTemporaryBehind) {
  test::TempFolder dir;
  const std::string file = dir / "Variables.json";
  ASSERT_TRUE(FileIO::AtomicReplace(file, std::string(100000, 'x')));
  ASSERT_TRUE(FileIO::AtomicReplace(file, "short"));  // a shorter text leaves no tail of the old
  EXPECT_EQ(test::TempFolder::Read(file), "short");
  ASSERT_TRUE(FileIO::AtomicReplace(file, ""));
  EXPECT_EQ(test::TempFolder::Read(file), "");
  EXPECT_EQ(dir.Listing(), "Variables.json;");
}

TEST(FileIO, AFailedReplaceReportsTheErrorAndKeepsWhatWasThere) {
  test::TempFolder dir;
  test::TempFolder::Write(dir / "plain", "old");
  // A folder that is a file: the temporary file cannot even be created.
  IoResult r = FileIO::AtomicReplace(dir / "plain/inner.json", "new");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.code, ENOTDIR);
  EXPECT_FALSE(r.error.empty());
  // The target is a folder: the rename fails after the temporary was written, and is cleaned up.
  std::filesystem::create_directory(dir / "taken");
  test::TempFolder::Write(dir / "taken/keep", "kept");
  IoResult r2 = FileIO::AtomicReplace(dir / "taken", "new");
  EXPECT_FALSE(r2.ok);
  EXPECT_NE(r2.code, 0);
  EXPECT_EQ(test::TempFolder::Read(dir / "taken/keep"), "kept");
  EXPECT_EQ(test::TempFolder::Read(dir / "plain"), "old");
  EXPECT_EQ(dir.Listing(), "plain;taken;");
}

// A link is written through, a dangling one gets its file; the link itself stays a link.
TEST(FileIO, AtomicReplaceWritesThroughSymbolicLinks) {
  test::TempFolder dir;
  std::filesystem::create_directory(dir / "elsewhere");
  test::TempFolder::Write(dir / "elsewhere/real", "old");
  std::filesystem::create_symlink("elsewhere/real", dir / "link");
  std::filesystem::create_symlink(dir / "elsewhere/new", dir / "dangling");
  ASSERT_TRUE(FileIO::AtomicReplace(dir / "link", "new"));
  ASSERT_TRUE(FileIO::AtomicReplace(dir / "dangling", "made"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling"));
  EXPECT_EQ(test::TempFolder::Read(dir / "elsewhere/real"), "new");
  EXPECT_EQ(test::TempFolder::Read(dir / "elsewhere/new"), "made");
}

// Each copy gets a name of its own, the file stays in place, and a later replace leaves the
// copies as they were.
TEST(FileIO, KeepAsideNeverReplacesAnEarlierCopy) {
  test::TempFolder dir;
  const std::string file = dir / "p.json";
  test::TempFolder::Write(file, "first");
  std::string a, b;
  ASSERT_TRUE(FileIO::KeepAside(file, &a));
  test::TempFolder::Write(dir / "unrelated", "");
  ASSERT_TRUE(FileIO::AtomicReplace(file, "second"));
  ASSERT_TRUE(FileIO::KeepAside(file, &b));
  ASSERT_TRUE(FileIO::AtomicReplace(file, "third"));
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind(file + ".bak-", 0), 0u) << a;
  EXPECT_EQ(test::TempFolder::Read(a), "first");
  EXPECT_EQ(test::TempFolder::Read(b), "second");
  EXPECT_EQ(test::TempFolder::Read(file), "third");
  EXPECT_FALSE(FileIO::KeepAside(dir / "missing"));
}

TEST(FileIO, CreateFoldersMakesParentsAndRefusesAFile) {
  test::TempFolder dir;
  EXPECT_TRUE(FileIO::CreateFolders(dir / "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
  EXPECT_TRUE(FileIO::CreateFolders(dir / "a/b/c"));  // already there
  test::TempFolder::Write(dir / "file", "x");
  EXPECT_FALSE(FileIO::CreateFolders(dir / "file"));
}

}  // namespace
}  // namespace rr
