/*
 * Checks how Device picks its data folder, reports reachability and development mode, stops the
 * world and passes addresses to a handler program. Device keeps its overrides in static state and
 * also reads the process environment, so EnvGuard restores variables and the OpenUrl fixture
 * resets the handler, the address log and the headless flag. One test names this very executable
 * as the handler: the started child writes down its arguments during static initialization and
 * exits before gtest begins.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "tests/engine/device/TempFolder.h"

namespace rr {
namespace {

// Started as the URL handler by the OpenURL test (this same executable): record the argument
// vector the handler received, NUL-separated, and leave before any test runs.
[[maybe_unused]] const bool kIsUrlRecorder = [] {
  // The variable is both switch and output path. The child inherits it from the test that set it;
  // in an ordinary run it is unset and the tests go ahead.
  const char* out = std::getenv("RR_URL_RECORD");
  if (!out) return false;
  // The kernel ends each argument with a NUL here, so the boundaries between arguments stay
  // visible even when an argument contains spaces or quotes.
  std::ifstream cmd("/proc/self/cmdline", std::ios::binary);
  std::string args((std::istreambuf_iterator<char>(cmd)), std::istreambuf_iterator<char>());
  // The waiting test polls for the final name, so the content goes to a side file first and the
  // rename makes it appear complete.
  std::string tmp = std::string(out) + ".part";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the rename.
  std::ofstream(tmp, std::ios::binary) << args;
  std::rename(tmp.c_str(), out);
  ::_exit(0);
  return true;
}();

// Only the variables named in the constructor are restored, so a test must list each one it
// changes.
class EnvGuard {
 public:
  explicit EnvGuard(std::vector<std::string> names) : names_(std::move(names)) {
    for (auto& n : names_) {
      const char* v = std::getenv(n.c_str());
      // Copied at once, because a later setenv may invalidate the pointer from getenv. nullopt
      // keeps "unset" apart from "set but empty".
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  ~EnvGuard() {
    for (size_t i = 0; i < names_.size(); ++i)
      if (saved_[i]) ::setenv(names_[i].c_str(), saved_[i]->c_str(), 1);
      else ::unsetenv(names_[i].c_str());
  }
  // A null value unsets the variable, while "" leaves it set and empty; the lookup table below
  // needs both states.
  static void Set(const char* name, const char* value) {
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }

 private:
  std::vector<std::string> names_;
  // Parallel to names_: entry i is the value names_[i] had at construction.
  std::vector<std::optional<std::string>> saved_;
};

TEST(Device, DataFolderLookupOrder) {
  EnvGuard guard({"RUCKUS_DATA_DIR", "XDG_DATA_HOME", "HOME"});
  struct Case {
    const char* ruckus;
    const char* xdg;
    const char* expected;
  };
  const Case cases[] = {
      {"/r/data", "/x", "/r/data"},
      {nullptr, "/x", "/x/ruckus"},
      {"", "/x", "/x/ruckus"},  // set but empty counts as unset
      {nullptr, "relative/x", "/home/p/.local/share/ruckus"},  // XDG ignores relative paths
      {nullptr, nullptr, "/home/p/.local/share/ruckus"},
  };
  ::setenv("HOME", "/home/p", 1);
  for (const Case& c : cases) {
    EnvGuard::Set("RUCKUS_DATA_DIR", c.ruckus);
    EnvGuard::Set("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(Device::DefaultDataDir(), c.expected)
        << "RUCKUS_DATA_DIR=" << (c.ruckus ? c.ruckus : "(unset)") << " XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(Device, TheOverrideWinsAndIsCreatedOnFirstUse) {
  EnvGuard guard({"RUCKUS_DATA_DIR"});
  test::TempFolder tmp;
  ::setenv("RUCKUS_DATA_DIR", (tmp / "env").c_str(), 1);
  // Neither "cli" nor "nested" exists yet, so the parents have to be created as well.
  Device::SetDataDir(tmp / "cli/nested");
  EXPECT_EQ(Device::DataDir(), tmp / "cli/nested");
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "cli/nested"));
  // An empty path drops the override, so the next lookup goes back to the environment.
  Device::SetDataDir("");
  EXPECT_EQ(Device::DataDir(), tmp / "env");
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "env"));
}

TEST(Device, OfflineOverridesReachabilityAndDevelopmentFollowsEnvUntilSet) {
  EnvGuard guard({"RUCKUS_DEV"});
  Device::SetOffline(true);
  EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
  EXPECT_FALSE(Device::IsReachable());
  // The flag is static and would otherwise stay on for the tests that follow.
  Device::SetOffline(false);

  ::setenv("RUCKUS_DEV", "1", 1);
  EXPECT_TRUE(Device::IsDevelopment());
  ::setenv("RUCKUS_DEV", "0", 1);
  EXPECT_FALSE(Device::IsDevelopment());
  // RUCKUS_DEV is still "0" here, so a true result can only come from the explicit setting.
  Device::SetDevelopment(true);
  EXPECT_TRUE(Device::IsDevelopment());

  EXPECT_EQ(Device::Version(), RUCKUS_VERSION);
}

TEST(Device, QuitAsksTheCurrentWorldToStop) {
  World world;
  // Quit takes no world, so the one to be stopped has to be made current first.
  world.MakeCurrent();
  Device::Quit();
  EXPECT_TRUE(world.quitRequested());
}

class OpenUrl : public ::testing::Test {
 protected:
  // Runs even when a failed ASSERT leaves the test body early, so the static state does not reach
  // the next test.
  void TearDown() override {
    Application::isHeadless = false;
    Device::SetUrlHandler("");
    Device::ClearOpenedURLs();
    ::unsetenv("RR_URL_RECORD");
  }
};

TEST_F(OpenUrl, TheAddressReachesTheHandlerAsOneUntouchedArgument) {
  test::TempFolder tmp;
  const std::string record = tmp / "argv";
  // Everything a shell would act on: expansion, separators, quotes, globs, redirection.
  const std::string url = "market://details?id=x&y=$(touch " + tmp.path() + "/pwned);`id` 'a b' \"c\" * >o|p";
  ::setenv("RR_URL_RECORD", record.c_str(), 1);
  // The resolved path is also what the child sees as its first argument, which the comparison with
  // the record relies on.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  Device::SetUrlHandler(self);
  Application::isHeadless = false;
  EXPECT_EQ(Device::UrlCommand(url), (std::vector<std::string>{self, url}));
  ASSERT_TRUE(Device::OpenURL(url));
  // The handler runs as its own process, so the record may appear after OpenURL returns. The wait
  // ends after 1000 rounds of 10 ms, about 10 seconds.
  for (int i = 0; i < 1000 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(std::filesystem::exists(record)) << "the handler never ran";
  EXPECT_EQ(test::TempFolder::Read(record), self + '\0' + url + '\0');
  // A shell would have run the $(touch ...) part of the address and created this file.
  EXPECT_FALSE(std::filesystem::exists(tmp / "pwned"));
  EXPECT_EQ(Device::OpenedURLs(), std::vector<std::string>{url});
}

TEST_F(OpenUrl, HeadlessRunsRecordOnlyAndOptionLikeAddressesAreRefused) {
  Device::SetUrlHandler("/nonexistent/handler");
  Application::isHeadless = true;
  EXPECT_TRUE(Device::OpenURL("market://details?id=rr"));
  EXPECT_FALSE(Device::OpenURL("--help"));
  EXPECT_FALSE(Device::OpenURL(""));
  Application::isHeadless = false;
  EXPECT_FALSE(Device::OpenURL("https://x"));  // the handler cannot be started
  // Refused and failed addresses are logged too, in call order.
  EXPECT_EQ(Device::OpenedURLs(), (std::vector<std::string>{"market://details?id=rr", "--help", "", "https://x"}));
}

}  // namespace
}  // namespace rr
