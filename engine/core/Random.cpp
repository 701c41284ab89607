/*
 * Draws from one shared generator with a fixed starting seed, so the same calls repeat the same
 * values until it is reseeded.
 */
#include "engine/core/Random.h"

#include <utility>

namespace rr {

std::mt19937& Random::engine() {
  static std::mt19937 e(12345u);
  return e;
}

int Random::Range(int a, int b) {
  if (a > b) std::swap(a, b);
  return std::uniform_int_distribution<int>(a, b)(engine());
}

float Random::Range(float a, float b) {
  // Equal ends return without using up a draw.
  if (a == b) return a;
  if (a > b) std::swap(a, b);
  return std::uniform_real_distribution<float>(a, b)(engine());
}

}  // namespace rr
