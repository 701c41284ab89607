#pragma once
// Seedable random numbers. Integer ranges include both ends, as the game's rules read.
#include <cstdint>
#include <random>

namespace rr {

class Random {
 public:
  static void InitState(uint32_t seed) { engine().seed(seed); }
  // a..b, both included (order of a and b does not matter).
  static int Range(int a, int b);
  // a..b, floats.
  static float Range(float a, float b);
  // 0..1
  static float value() { return Range(0.f, 1.f); }
  static std::mt19937& engine();
};

}  // namespace rr
