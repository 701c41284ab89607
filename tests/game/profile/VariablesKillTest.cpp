#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "game/profile/Variables.h"
#include "tests/engine/device/TempFolder.h"

namespace rr {
namespace {

// Every save of the writer below is one consistent snapshot: the nickname's length and the stars
// follow from the coins, and Biker's speed counts the saves. A file mixing two saves, cut short
// or empty fails these checks.
void SetSnapshot(int i) {
  Variables::coins = i;
  Variables::stars = (i * 7) % 1000;
  Variables::playerNick = "Racer" + std::string(static_cast<size_t>(i % 300), 'x');
  Variables::SkinIncreaseSpeed("Biker");
  if (i % 2) Variables::UnlockSkin(ToString(static_cast<SkinName>(i % kSkinNameCount)));
}

// Saves without end, telling the parent through `done` after every completed save.
[[noreturn]] void SaveForever(const std::string& folder, int start, int done) {
  for (int i = start;; ++i) {
    SetSnapshot(i);
    if (Variables::SaveTo(folder)) {
      char c = 1;
      if (::write(done, &c, 1) != 1) ::_exit(2);
    }
  }
}

void ExpectCompleteProfile(const std::string& text, int trial) {
  OrderedJson p = OrderedJson::parse(text, nullptr, false);
  ASSERT_TRUE(p.is_object()) << "trial " << trial << ": " << text.size() << " bytes";
  for (const char* key : {"playerNick", "coins", "stars", "level", "exp", "skinSelected", "mySkins", "energyDrinks"})
    ASSERT_TRUE(p.contains(key)) << "trial " << trial << " lacks " << key;
  const int coins = p["coins"];
  EXPECT_EQ(p["stars"], (coins * 7) % 1000) << "trial " << trial;
  EXPECT_EQ(p["playerNick"].get<std::string>().size(), 5u + static_cast<size_t>(coins % 300)) << "trial " << trial;
  const OrderedJson& skins = p["mySkins"];
  ASSERT_GE(skins.size(), 42u) << "trial " << trial;
  for (auto& [name, entry] : skins.items()) {
    ASSERT_TRUE(entry.is_object()) << name;
    EXPECT_TRUE(entry.contains("speed") && entry.contains("unlocked")) << name;
  }
}

TEST(VariablesKill, AKilledSaveAlwaysLeavesACompleteProfile) {
  test::TempFolder dir;
  Variables::LoadFrom(dir.path());
  SetSnapshot(0);
  ASSERT_TRUE(Variables::SaveTo(dir.path()));

  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> savesFirst(0, 1);
  std::uniform_int_distribution<int> wait(0, 2000);  // µs
  const std::string file = dir / Variables::kFileName;
  int lastCoins = 0;
  constexpr int kTrials = 250;
  for (int trial = 0; trial < kTrials; ++trial) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    // Each writer goes on from the last complete save, as a restarted game would.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(done[0]);
      SaveForever(dir.path(), lastCoins + 1, done[1]);
    }
    ::close(done[1]);
    // Let a number of saves finish, then kill at a random moment of the following ones.
    const int saves = savesFirst(rng);
    for (int i = 0; i < saves; ++i) {
      char c;
      ASSERT_EQ(::read(done[0], &c, 1), 1) << "the writer died before saving";
    }
    std::this_thread::sleep_for(std::chrono::microseconds(wait(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(done[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;

    const std::string text = test::TempFolder::Read(file);
    ASSERT_NO_FATAL_FAILURE(ExpectCompleteProfile(text, trial));
    const int coins = OrderedJson::parse(text)["coins"];
    // A save that reported success is on disk, whatever came after it.
    EXPECT_GE(coins, lastCoins + saves) << "trial " << trial;
    lastCoins = coins;
    Variables::LoadFrom(dir.path());  // the next writer goes on from what is on disk
  }
}

}  // namespace
}  // namespace rr
