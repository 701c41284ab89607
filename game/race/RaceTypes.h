#pragma once

namespace rr {

void RegisterRaceTypes();

}  // namespace rr
