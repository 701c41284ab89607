#pragma once
// The clock the game reads. The world writes these before each phase: inside fixed steps and
// contact calls deltaTime is the fixed step, elsewhere the frame time.

namespace rr {

struct Time {
  static inline float deltaTime = 0;          // s, scaled
  static inline float unscaledDeltaTime = 0;  // s
  static inline float fixedDeltaTime = 0.02f; // s
  static inline float timeScale = 1;
  static inline double time = 0;              // s since the world started, scaled
  static inline double unscaledTime = 0;      // s
  static inline double fixedTime = 0;         // s, advanced by each fixed step
  static inline long long frameCount = 0;
  static inline bool inFixedStep = false;
};

}  // namespace rr
