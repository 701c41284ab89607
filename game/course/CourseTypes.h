#pragma once

namespace rr {

// The course's component types: assembly, obstacles, hazards, belts, glass and pick-ups.
void RegisterCourseTypes();

}  // namespace rr
