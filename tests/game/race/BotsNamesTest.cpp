/*
 * Checks the pool of bot nicknames: a new component already holds 500 distinct names in a fixed
 * order, and drawing one removes it from that component's list, so two bots cannot get the same
 * name.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "engine/core/World.h"
#include "game/race/BotsNames.h"

namespace rr {
namespace {

TEST(BotsNames, FiveHundredDistinctWellFormedNamesInAFixedOrder) {
  World world;
  auto* a = world.CreateObject("GameManager")->AddComponent<BotsNames>();
  ASSERT_EQ(a->botsNicks.size(), 500u);
  std::set<std::string> unique(a->botsNicks.begin(), a->botsNicks.end());
  EXPECT_EQ(unique.size(), 500u);
  int withDigits = 0;
  for (auto& n : a->botsNicks) {
    EXPECT_GE(n.size(), 4u) << n;
    EXPECT_LE(n.size(), 24u) << n;
    // The cast matters: isalnum and isdigit are undefined for negative values, which a plain char
    // may hold.
    for (char c : n) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << n;
    withDigits += std::any_of(n.begin(), n.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  }
  // Both bounds are strict, so between 51 and 124 of the 500 names may contain a digit.
  EXPECT_GT(withDigits, 500 / 10);
  EXPECT_LT(withDigits, 500 / 4);
  auto* b = world.CreateObject("Other")->AddComponent<BotsNames>();
  EXPECT_EQ(a->botsNicks, b->botsNicks);
}

TEST(BotsNames, NineBotsGetNineDifferentNamesAndTheListShrinks) {
  World world;
  auto* names = world.CreateObject("GameManager")->AddComponent<BotsNames>();
  std::set<std::string> got;
  for (int i = 0; i < 9; ++i) got.insert(names->GetRandomNick());
  EXPECT_EQ(got.size(), 9u);
  // Nine draws take nine entries: 500 - 9 = 491.
  EXPECT_EQ(names->botsNicks.size(), 491u);
  for (auto& n : got) EXPECT_EQ(std::count(names->botsNicks.begin(), names->botsNicks.end(), n), 0);
}

}  // namespace
}  // namespace rr
