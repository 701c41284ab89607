// The room's view-id index against a plain list: after any mix of additions and removals from
// anywhere in the list, every id is found at its place and no removed id is found at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "server/ViewIndex.h"

namespace rr {
namespace {

TEST(ViewIndex, FollowsAListThroughAdditionsAndRemovals) {
  std::mt19937 rng(42);
  ViewIndex index;
  std::vector<int32_t> list;  // view ids in creation order, as the room keeps its objects
  std::vector<int32_t> gone;
  // Ids of few actors' blocks, so that many share their low bits and their home slots.
  auto fresh = [&] {
    for (;;) {
      const int32_t id = static_cast<int32_t>(1 + rng() % 8) * 100000 + static_cast<int32_t>(1 + rng() % 3000);
      if (std::find(list.begin(), list.end(), id) == list.end()) return id;
    }
  };
  for (int step = 0; step < 6000; ++step) {
    const bool add = list.empty() || rng() % 5 < (step < 3000 ? 3u : 2u);  // grow, then shrink
    if (add) {
      const int32_t id = fresh();
      index.Insert(id, static_cast<uint32_t>(list.size()));
      list.push_back(id);
      std::erase(gone, id);
    } else {
      const size_t at = rng() % list.size();
      index.EraseAndCloseUp(list[at]);
      gone.push_back(list[at]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (step % 97 != 0) continue;
    ASSERT_EQ(index.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) ASSERT_EQ(index.Find(list[i]), static_cast<int64_t>(i)) << "step " << step;
    for (int32_t id : gone) ASSERT_EQ(index.Find(id), -1) << "step " << step;
  }
  index.Clear();
  EXPECT_EQ(index.Find(list.empty() ? 1 : list.front()), -1);
}

}  // namespace
}  // namespace rr
