/*
 * Keeps one process-wide list of text labels and the screen size they are laid out for. Text
 * stacks lines by way of Label, and Clear has to run between frames or the rows keep moving down
 * and the list fills up.
 */
#include "engine/ui/DebugOverlay.h"

namespace rr {

namespace {
struct State {
  std::vector<DebugOverlay::Entry> labels;
  int width = 1280, height = 720;
  int lines = 0;
};
State& state() {
  static State s;
  return s;
}
// A run with nobody drawing (headless) must not pile labels up frame after frame.
constexpr size_t kMaxLabels = 512;
}  // namespace

void DebugOverlay::Text(const std::string& text, const Color& color) {
  State& s = state();
  // The first line lands at y = 4, the third at 4 + 20 × 2 = 44.
  float y = 4 + 20.f * static_cast<float>(s.lines++);
  Label(6, y, static_cast<float>(s.width) - 12, 20, text, 16, color);
}

void DebugOverlay::Label(float x, float y, float w, float h, const std::string& text, int fontSize, const Color& color,
                         TextAnchor alignment) {
  auto& l = state().labels;
  // Once full, new labels are dropped and the earlier ones stay.
  if (l.size() >= kMaxLabels) return;
  l.push_back({x, y, w, h, text, fontSize, color, alignment});
}

int DebugOverlay::screenWidth() { return state().width; }
int DebugOverlay::screenHeight() { return state().height; }
const std::vector<DebugOverlay::Entry>& DebugOverlay::labels() { return state().labels; }

void DebugOverlay::Clear() {
  state().labels.clear();
  state().lines = 0;
}

void DebugOverlay::SetScreenSize(int width, int height) {
  state().width = width;
  state().height = height;
}

}  // namespace rr
