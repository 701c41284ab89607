/*
 * Feeds SDL's events into the shared Input state at the start of a frame. FrameBegin rolls the
 * state over, which also applies injected events, then refreshes the window size and drains the
 * SDL queue. Each event goes through HandleEvent before the listeners get it, so a listener that
 * reads Input sees the event already applied. The two translation functions map SDL's codes to the
 * engine's own enums, and codes without a counterpart have no effect on the gamepad state.
 */
#include "engine/input/InputSystem.h"

#include <cstring>

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace rr {

namespace {

// The ranges rely on both enums listing their members in the same unbroken order: SDL_SCANCODE_D
// is 3 past A, and so is KeyCode::D. Unmapped keys all come out as None.
KeyCode FromScancode(SDL_Scancode sc) {
  // Scancodes: WASD stays under the same fingers whatever the keyboard layout.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    // SDL places 0 after 9, whereas KeyCode has Alpha0 before Alpha1, so zero can't be part of the
    // range above.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // the phone's back key
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

// On false, out is left unset, so the caller must check the result before using it.
bool FromPadButton(Uint8 b, GamepadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DPadRight; return true;
    default: return false;
  }
}

}  // namespace

InputSystem::InputSystem(World& world) : world_(world) {}

InputSystem::~InputSystem() = default;

// Releases keys and mouse buttons only; gamepad and touch state stay as they are. Going through
// the Apply methods gives whatever was held an up edge, which Input::Reset would not.
void InputSystem::ReleaseEverything() {
  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) Input::ApplyKey(static_cast<KeyCode>(k), false);
  for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b) Input::ApplyMouseButton(static_cast<MouseButton>(b), false);
}

void InputSystem::OpenGamepads() {
  // Set before anything can fail, so a machine without gamepad support is tried once and not on
  // every frame.
  padsOpened_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  // Offscreen and dummy runs are tests and CI: no devices to look for.
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    spdlog::info("no gamepad support: {}", SDL_GetError());
    return;
  }
  // SDL sends controller events only for opened devices. Opening one doesn't mark a pad as
  // connected; that happens when SDL_CONTROLLERDEVICEADDED arrives.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
}

void InputSystem::FrameBegin() {
  // Must come before the polling below, because it clears the edges that the new events are about
  // to set.
  Input::BeginFrame();
  // Without SDL video there is no event queue to read, and the frame ends with the injected events
  // alone.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (!padsOpened_) OpenGamepads();
  // With no current GL window the last known size stays in force.
  if (SDL_Window* w = SDL_GL_GetCurrentWindow()) {
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    Input::SetScreenSize(static_cast<float>(width), static_cast<float>(height));
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    HandleEvent(&e);
    Input::Dispatch(&e);
  }
}

void InputSystem::HandleEvent(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  // Read anew for each event, so a resize earlier in the queue already counts for the touches
  // after it.
  Vector2 screen = Input::screenSize();
  switch (e.type) {
    case SDL_QUIT: Application::Quit(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeats are dropped. After a focus loss has released the keys, a repeat would
      // otherwise press one again.
      if (e.key.repeat == 0) Input::ApplyKey(FromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      // SDL also reports touches as an imitation mouse; taking those too would count a finger
      // twice.
      if (e.motion.which != SDL_TOUCH_MOUSEID) Input::ApplyMouseMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers too
      // The click carries its own position, so it lands in the right place even without a motion
      // event before it.
      Input::ApplyMouseMove(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) Input::ApplyMouseButton(MouseButton::Left, down);
      else if (e.button.button == SDL_BUTTON_RIGHT) Input::ApplyMouseButton(MouseButton::Right, down);
      else if (e.button.button == SDL_BUTTON_MIDDLE) Input::ApplyMouseButton(MouseButton::Middle, down);
      break;
    }
    case SDL_MOUSEWHEEL: Input::ApplyWheel(static_cast<float>(e.wheel.y)); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // The mask keeps the low 31 bits of SDL's 64-bit finger id, so the result fits an int and
      // can't be negative, which keeps it apart from kMousePointer (-1). Finger positions come as
      // fractions of the window: x = 0.25 at a width of 1280 becomes 320.
      Input::ApplyPointer(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), e.tfinger.x * screen.x, e.tfinger.y * screen.y,
                          e.type != SDL_FINGERUP);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For this event, which is a device index, as SDL_GameControllerOpen expects.
      if (SDL_IsGameController(e.cdevice.which)) SDL_GameControllerOpen(e.cdevice.which);
      Input::ApplyPadConnected(true);
      break;
    case SDL_CONTROLLERDEVICEREMOVED: Input::ApplyPadConnected(false); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton b;
      if (FromPadButton(e.cbutton.button, b)) Input::ApplyGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // SDL's range is -32768 to 32767, so the lowest value lands just below -1 and
      // ApplyGamepadAxis clamps it.
      float v = static_cast<float>(e.caxis.value) / 32767.f;
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: Input::ApplyGamepadAxis(GamepadAxis::LeftX, v); break;
        case SDL_CONTROLLER_AXIS_LEFTY: Input::ApplyGamepadAxis(GamepadAxis::LeftY, -v); break;  // up is forward
        case SDL_CONTROLLER_AXIS_RIGHTX: Input::ApplyGamepadAxis(GamepadAxis::RightX, v); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: Input::ApplyGamepadAxis(GamepadAxis::RightY, -v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: Input::ApplyGamepadAxis(GamepadAxis::LeftTrigger, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: Input::ApplyGamepadAxis(GamepadAxis::RightTrigger, v); break;
        default: break;
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Input::SetScreenSize(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        ReleaseEverything();  // keys let go in another window would stay down for ever
      break;
    default: break;
  }
}

}  // namespace rr
