#pragma once

namespace rr {

void RegisterMenuTypes();

}  // namespace rr
