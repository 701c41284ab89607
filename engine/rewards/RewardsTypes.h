#pragma once

namespace rr {

// The timed-reward timer and its panel, for scene data and calls by name.
void RegisterRewardsTypes();

}  // namespace rr
