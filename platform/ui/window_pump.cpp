/*
 * Turns SDL events into the program's Windows-style messages and runs the window thread's loop.
 * Each SDL event goes to the input intake first, then becomes at most one MSG that is passed
 * straight to the window's procedure. Once SDL's queue is empty, posted messages are dispatched
 * until WM_QUIT, and then a frame is presented. The wake hook pushes a registered event so that a
 * thread blocked in SDL_WaitEventTimeout returns early.
 */
#include "platform/ui/window_pump.h"

#include <atomic>

#include "core/thread/window_queue.h"
#include "platform/dd/frame_presenter.h"
#include "platform/input/scancode_keys.h"
#include "platform/input/sdl_input_intake.h"
#include "platform/ui/cursor_position.h"
#include "platform/ui/x11_connection_watch.h"

namespace window_pump {

// Stays 0 until InstallWindowWake registers a type; it is kept after RemoveWindowWake, so a later
// install reuses it instead of registering another.
std::atomic<Uint32> g_wakeType{0};

// Events not listed give an empty MSG (message 0), which TranslateSdlEvent drops.
MSG WindowMessage(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: return {WM_ACTIVATEAPP, 1, 0};
    case SDL_WINDOWEVENT_FOCUS_LOST: return {WM_ACTIVATEAPP, 0, 0};
    case SDL_WINDOWEVENT_MOVED: return {WM_MOVE, 0, MAKELPARAM(w.data1, w.data2)};
    case SDL_WINDOWEVENT_SIZE_CHANGED: return {WM_SIZE, SIZE_RESTORED, MAKELPARAM(w.data1, w.data2)};
    case SDL_WINDOWEVENT_MINIMIZED: return {WM_SIZE, SIZE_MINIMIZED, 0};
    case SDL_WINDOWEVENT_MAXIMIZED: return {WM_SIZE, SIZE_MAXIMIZED, 0};
    case SDL_WINDOWEVENT_RESTORED: return {WM_SIZE, SIZE_RESTORED, 0};
    case SDL_WINDOWEVENT_EXPOSED: return {WM_PAINT, 0, 0};
    case SDL_WINDOWEVENT_CLOSE: return {WM_CLOSE, kCloseByUser, 0};
    default: return {};
  }
}

MSG KeyMessage(const SDL_KeyboardEvent& k) {
  const int32_t vk = ScancodeToVirtualKey(k.keysym.scancode);
  if (vk == 0) return {};
  // Windows key layout: a repeat count of 1 in the low word and the scancode's low byte from bit
  // 16, so scancode 0x29 gives 0x00290001.
  LPARAM lParam = 1 | (static_cast<LPARAM>(k.keysym.scancode & 0xFF) << 16);
  // A release always carries both the was-down and up bits; a held key's auto-repeat carries only
  // the was-down bit.
  if (k.type == SDL_KEYUP) return {WM_KEYUP, static_cast<WPARAM>(vk), lParam | kKeyWasDownBit | kKeyUpBit};
  if (k.repeat != 0) lParam |= kKeyWasDownBit;
  return {WM_KEYDOWN, static_cast<WPARAM>(vk), lParam};
}

WPARAM HeldButtons(Uint32 state) {
  WPARAM held = 0;
  if ((state & SDL_BUTTON_LMASK) != 0) held |= MK_LBUTTON;
  if ((state & SDL_BUTTON_RMASK) != 0) held |= MK_RBUTTON;
  return held;
}

MSG ButtonMessage(const SDL_MouseButtonEvent& b) {
  struct Row {
    Uint8 button;
    UINT down, dblclk, up;
  };
  static constexpr Row kRows[] = {{SDL_BUTTON_LEFT, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP},
                                  {SDL_BUTTON_RIGHT, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP}};
  NoteCursorPos(b.x, b.y);
  for (const Row& row : kRows) {
    if (row.button != b.button) continue;
    // A release takes precedence over the click count; a press with 2 or more clicks becomes the
    // double-click message. Other buttons fall through to an empty MSG.
    const UINT message = b.type == SDL_MOUSEBUTTONUP ? row.up : b.clicks >= 2 ? row.dblclk : row.down;
    // The held buttons come from SDL's current mouse state, not from the event.
    return {message, HeldButtons(SDL_GetMouseState(nullptr, nullptr)), MAKELPARAM(b.x, b.y)};
  }
  return {};
}

}  // namespace window_pump

std::vector<MSG> TranslateSdlEvent(const SDL_Event& event) {
  MSG msg{};
  switch (event.type) {
    case SDL_WINDOWEVENT: msg = window_pump::WindowMessage(event.window); break;
    case SDL_QUIT: msg = {WM_CLOSE, 0, 0}; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: msg = window_pump::KeyMessage(event.key); break;
    case SDL_MOUSEMOTION:
      NoteCursorPos(event.motion.x, event.motion.y);
      msg = {WM_MOUSEMOVE, window_pump::HeldButtons(event.motion.state), MAKELPARAM(event.motion.x, event.motion.y)};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: msg = window_pump::ButtonMessage(event.button); break;
    default: break;
  }
  // Callers loop over zero or one messages.
  if (msg.message == 0) return {};
  return {msg};
}

void InstallWindowWake() {
  if (window_pump::g_wakeType.load() == 0) {
    const Uint32 type = SDL_RegisterEvents(1);
    // SDL returns (Uint32)-1 when no event types are left; no hook is installed then, and nothing
    // wakes a waiting thread early.
    if (type == static_cast<Uint32>(-1)) return;
    window_pump::g_wakeType = type;
  }
  SetWindowWakeHook([] {
    // Pushing an event wakes a waiting window thread through X; once X is
    // gone the window thread no longer waits without a bound.
    if (DisplayLoss() != eDisplayLoss::Intact) return;
    SDL_Event wake{};
    wake.type = window_pump::g_wakeType.load();
    SDL_PushEvent(&wake);
  });
}

void CloseOnDisplayLoss() {
  // Posted, as every close of the program is: the loop that takes it (the
  // pump's or a dialog's) handles it as it handles any other.
  if (TakeDisplayLossNotice()) PostMessage(g_hWnd, WM_CLOSE, kCloseByProgram, 0);
}

void RemoveWindowWake() { SetWindowWakeHook(nullptr); }

Uint32 WindowWakeEventType() { return window_pump::g_wakeType.load(); }

void cWindowPump::HandleEvent(const SDL_Event& event) {
  SdlInputIntake().HandleEvent(event);
  for (const MSG& msg : TranslateSdlEvent(event)) {
    // Remembered so that Turn redraws the last frame when no new frame has arrived.
    if (msg.message == WM_PAINT) m_bExposed = true;
    g_hWnd->CallProc(msg.message, msg.wParam, msg.lParam);
  }
}

bool cWindowPump::Turn() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  SdlInputIntake().PublishJoysticks();
  CloseOnDisplayLoss();
  MSG msg;
  // Runs after the SDL events, so a close posted by CloseOnDisplayLoss is dispatched in the same
  // turn.
  while (PeekMessage(&msg, g_hWnd, true)) {
    if (msg.message == WM_QUIT) {
      m_nExitCode = static_cast<int>(msg.wParam);
      return false;
    }
    DispatchMessage(&msg);
  }
  if (g_hWnd->HasQuit()) return false;
  // Nothing is left to show a frame in.
  if (DisplayLoss() != eDisplayLoss::Intact) return true;
  // Presents the newest frame if there is one; otherwise the last frame is drawn again, but only
  // after an exposure.
  if (!g_FramePresenter.PresentNewest() && m_bExposed) g_FramePresenter.PresentLast(nullptr);
  m_bExposed = false;
  return true;
}

bool cWindowPump::WaitAndTurn(int32_t timeoutMs) {
  SDL_Event event;
  // Handles the one event the wait took; Turn then drains the rest.
  if (SDL_WaitEventTimeout(&event, timeoutMs) != 0) HandleEvent(event);
  return Turn();
}

int cWindowPump::Run() {
  // The 1 ms timeout bounds each wait, so the loop turns even when no event comes.
  while (WaitAndTurn(1)) {
  }
  return m_nExitCode;
}
