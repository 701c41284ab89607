/*
 * Holds one process-wide snapshot of keys, mouse, touches and gamepad, which the getters read and
 * the Apply functions change. Inject calls only queue closures around those same Apply functions,
 * so injected and directly applied input share one path. BeginFrame first clears what belonged to
 * the last frame and then runs the queue, so edges set by the queue stay readable until the next
 * BeginFrame. Raw event listeners live in the same state but are served separately by Dispatch,
 * and they survive Reset.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <map>

namespace rr {

namespace {

// Held state plus this frame's edges for one enum, whose Count entry sizes the arrays. A press and
// release between two Rolls leaves down and up both true with held false, so a quick tap is still
// seen.
template <class E>
struct Buttons {
  std::array<bool, static_cast<size_t>(E::Count)> held{}, down{}, up{};
  void Set(E e, bool on) {
    size_t i = static_cast<size_t>(e);
    // A repeated report of the same state makes no new edge, so key repeat does not read as fresh
    // presses. Count or anything beyond it is ignored.
    if (i >= held.size() || held[i] == on) return;
    held[i] = on;
    (on ? down : up)[i] = true;
  }
  void Roll() {
    down.fill(false);
    up.fill(false);
  }
  bool Held(E e) const { return static_cast<size_t>(e) < held.size() && held[static_cast<size_t>(e)]; }
  bool Down(E e) const { return static_cast<size_t>(e) < down.size() && down[static_cast<size_t>(e)]; }
  bool Up(E e) const { return static_cast<size_t>(e) < up.size() && up[static_cast<size_t>(e)]; }
};

struct State {
  Buttons<KeyCode> keys;
  Buttons<MouseButton> mouse;
  Buttons<GamepadButton> pad;
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
  bool padConnected = false;
  Vector2 mousePos{0};
  float wheel = 0;
  std::vector<Touch> touches;
  Vector2 screen{1280, 720};
  std::vector<std::function<void()>> queue;
  std::map<int, Input::EventListener> listeners;
  int nextListener = 1;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

bool Input::GetKey(KeyCode k) { return S().keys.Held(k); }
bool Input::GetKeyDown(KeyCode k) { return S().keys.Down(k); }
bool Input::GetKeyUp(KeyCode k) { return S().keys.Up(k); }

Vector2 Input::mousePosition() { return S().mousePos; }
bool Input::GetMouseButton(MouseButton b) { return S().mouse.Held(b); }
bool Input::GetMouseButtonDown(MouseButton b) { return S().mouse.Down(b); }
bool Input::GetMouseButtonUp(MouseButton b) { return S().mouse.Up(b); }
float Input::mouseWheel() { return S().wheel; }

// Refers to the live list, which BeginFrame and ApplyPointer change; keep a touch's id across
// frames, not a pointer or iterator.
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetGamepadButton(GamepadButton b) { return S().pad.Held(b); }
bool Input::GetGamepadButtonDown(GamepadButton b) { return S().pad.Down(b); }
float Input::GetGamepadAxis(GamepadAxis a) {
  size_t i = static_cast<size_t>(a);
  return i < S().axes.size() ? S().axes[i] : 0.f;
}
bool Input::gamepadConnected() { return S().padConnected; }

bool Input::BackPressed() { return GetKey(KeyCode::Escape) || GetGamepadButton(GamepadButton::B); }
bool Input::BackPressedThisFrame() { return GetKeyDown(KeyCode::Escape) || GetGamepadButtonDown(GamepadButton::B); }
// Each source counts only on its down edge, so holding a button asks for one punch, and two
// sources pressed in the same frame still give a single true.
bool Input::PunchPressed() {
  return GetKeyDown(KeyCode::J) || GetMouseButtonDown(MouseButton::Right) || GetGamepadButtonDown(GamepadButton::X) ||
         GetGamepadButtonDown(GamepadButton::RightShoulder);
}

Vector2 Input::KeyboardStick() {
  constexpr float kDeadZone = 0.2f;  // worn sticks rest a little off centre
  // Opposite directions held together cancel to 0, which leaves the axis to the other sources.
  auto axis = [](bool neg, bool pos) { return (pos ? 1.f : 0.f) - (neg ? 1.f : 0.f); };
  Vector2 keys{axis(GetKey(KeyCode::A) || GetKey(KeyCode::LeftArrow), GetKey(KeyCode::D) || GetKey(KeyCode::RightArrow)),
               axis(GetKey(KeyCode::S) || GetKey(KeyCode::DownArrow), GetKey(KeyCode::W) || GetKey(KeyCode::UpArrow))};
  Vector2 pad{axis(GetGamepadButton(GamepadButton::DPadLeft), GetGamepadButton(GamepadButton::DPadRight)),
              axis(GetGamepadButton(GamepadButton::DPadDown), GetGamepadButton(GamepadButton::DPadUp))};
  if (GetGamepadButton(GamepadButton::A)) pad.y = 1;  // A jumps, like pushing the stick forward
  Vector2 stick{GetGamepadAxis(GamepadAxis::LeftX), GetGamepadAxis(GamepadAxis::LeftY)};
  // The zone is round, measured on both axes together, and what lies outside is not rescaled:
  // (0.15, 0.15) has length 0.21 and passes unchanged, while (0.15, 0) becomes zero.
  if (glm::length(stick) < kDeadZone) stick = Vector2(0);
  // Per axis, the strongest source wins, so a key press is not cancelled by a resting stick.
  auto pick = [](float a, float b, float c) {
    // Strict comparisons let the earlier source win a tie: a key at 1 beats a d-pad at -1. With
    // keys and d-pad at 0, a stick at -0.6 gives -0.6.
    float best = a;
    if (std::fabs(b) > std::fabs(best)) best = b;
    if (std::fabs(c) > std::fabs(best)) best = c;
    return std::clamp(best, -1.f, 1.f);
  };
  return {pick(keys.x, pad.x, stick.x), pick(keys.y, pad.y, stick.y)};
}

Vector2 Input::screenSize() { return S().screen; }
void Input::SetScreenSize(float width, float height) {
  // A zero or negative size, as a minimised window may report, keeps the last usable one.
  if (width > 0 && height > 0) S().screen = {width, height};
}

// ---- injection ----

void Input::InjectKey(KeyCode k, bool down) { S().queue.push_back([=] { ApplyKey(k, down); }); }
// Arguments are captured by value and applied in call order, so a press and release injected
// before the same frame both land in it.
void Input::InjectMouseButton(MouseButton b, bool down) { S().queue.push_back([=] { ApplyMouseButton(b, down); }); }
void Input::InjectMouseMove(float x, float y) { S().queue.push_back([=] { ApplyMouseMove(x, y); }); }
void Input::InjectMouseWheel(float notches) { S().queue.push_back([=] { ApplyWheel(notches); }); }
void Input::InjectPointer(float x, float y, bool down, int id) {
  S().queue.push_back([=] { ApplyPointer(id, x, y, down); });
}
void Input::InjectGamepadButton(GamepadButton b, bool down) { S().queue.push_back([=] { ApplyGamepadButton(b, down); }); }
void Input::InjectGamepadAxis(GamepadAxis a, float value) { S().queue.push_back([=] { ApplyGamepadAxis(a, value); }); }
void Input::InjectGamepadConnected(bool connected) {
  S().queue.push_back([=] { S().padConnected = connected; });
}

// ---- listeners ----

int Input::AddEventListener(EventListener listener) {
  int id = S().nextListener++;
  S().listeners[id] = std::move(listener);
  return id;
}
void Input::RemoveEventListener(int id) { S().listeners.erase(id); }

void Input::Dispatch(const void* sdlEvent) {
  // A listener may remove itself (a window closing): walk a copy of the ids.
  std::vector<int> ids;
  for (auto& [id, l] : S().listeners) ids.push_back(id);
  // Each id is looked up again because an earlier listener may have removed a later one. A
  // listener added during the walk first hears the next event.
  for (int id : ids)
    if (auto it = S().listeners.find(id); it != S().listeners.end()) it->second(sdlEvent);
}

// ---- frame ----

void Input::BeginFrame() {
  State& s = S();
  s.keys.Roll();
  s.mouse.Roll();
  s.pad.Roll();
  s.wheel = 0;
  // Ended touches go before the queue runs, so one ended by the queue stays visible for this whole
  // frame.
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                  s.touches.end());
  for (auto& t : s.touches) {
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
    t.pressedThisFrame = false;
  }
  // The queue is detached before it runs, so anything injected meanwhile would wait for the next
  // frame instead of disturbing the loop.
  auto queue = std::move(s.queue);
  s.queue.clear();
  for (auto& f : queue) f();
}

// Held buttons drop without an up edge and touches vanish without an Ended phase; queued
// injections are discarded too.
void Input::Reset() {
  State& s = S();
  auto listeners = std::move(s.listeners);
  int next = s.nextListener;
  Vector2 screen = s.screen;
  s = State();
  s.listeners = std::move(listeners);  // the window and UI stay subscribed
  // Continuing the count keeps new ids from colliding with the listeners that were kept.
  s.nextListener = next;
  s.screen = screen;
}

void Input::ApplyKey(KeyCode k, bool down) { S().keys.Set(k, down); }
void Input::ApplyMouseButton(MouseButton b, bool down) { S().mouse.Set(b, down); }
void Input::ApplyMouseMove(float x, float y) { S().mousePos = {x, y}; }
// Adds up, so several wheel events in one frame are not lost; BeginFrame zeroes the sum.
void Input::ApplyWheel(float notches) { S().wheel += notches; }
void Input::ApplyPadConnected(bool connected) { S().padConnected = connected; }
void Input::ApplyGamepadButton(GamepadButton b, bool down) { S().pad.Set(b, down); }
void Input::ApplyGamepadAxis(GamepadAxis a, float value) {
  size_t i = static_cast<size_t>(a);
  if (i < S().axes.size()) S().axes[i] = std::clamp(value, -1.f, 1.f);
}

void Input::ApplyPointer(int id, float x, float y, bool down) {
  if (id == kMousePointer) {
    ApplyMouseMove(x, y);
    ApplyMouseButton(MouseButton::Left, down);
    return;
  }
  auto& ts = S().touches;
  // Skipping ended touches lets an id be reused within a frame: the new press gets its own entry
  // beside the ended one.
  auto it = std::find_if(ts.begin(), ts.end(), [&](const Touch& t) { return t.id == id && t.phase != TouchPhase::Ended; });
  if (it == ts.end()) {
    // A release or late report for an unknown id creates nothing.
    if (down) ts.push_back(Touch{id, {x, y}, {x, y}, TouchPhase::Began});
    return;
  }
  it->position = {x, y};
  // A touch that moves in the frame it began stays Began, so readers do not miss the start;
  // startPosition is left alone.
  if (!down) it->phase = TouchPhase::Ended;
  else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
}

}  // namespace rr
