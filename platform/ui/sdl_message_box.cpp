#include "platform/ui/sdl_message_box.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <span>
#include <string>

#include "core/mesbox/mesbox.h"
#include "core/text/cp932.h"
#include "core/thread/messages.h"
#include "platform/dd/dd_mesbox.h"
#include "platform/dd/display_state.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/message_box_buttons.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/message_box_end.h"
#include "platform/ui/x11_connection_watch.h"

namespace {

Uint32 IconFlags(unsigned type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
      return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
      return SDL_MESSAGEBOX_WARNING;
    case MB_ICONQUESTION:
    case MB_ICONINFORMATION:
      return SDL_MESSAGEBOX_INFORMATION;
    default:
      return 0;
  }
}

// Return presses the type's default button; Escape gives the safe answer.
std::array<SDL_MessageBoxButtonData, 3> BuildButtons(unsigned type) {
  std::array<SDL_MessageBoxButtonData, 3> out{};
  const std::span<const cMessageBoxButton> row = MessageBoxButtons(type);
  const std::size_t defaultIndex = static_cast<std::size_t>(MessageBoxDefaultIndex(type));
  for (std::size_t i = 0; i < row.size(); ++i) {
    Uint32 flags = 0;
    if (i == defaultIndex) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (row[i].id == MesBoxSafeDefault(type)) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    out[i] = SDL_MessageBoxButtonData{flags, row[i].id, row[i].label};
  }
  return out;
}

std::atomic<SDL_Window*> g_parent{nullptr};
std::atomic<SdlShowMessageBoxFn> g_showReplacement{nullptr};

// The game window while the player sees it; null else. Only the window
// thread asks its state: the window is made and destroyed there.
SDL_Window* GameWindowOnScreen() {
  SDL_Window* window = g_parent.load();
  if (window == nullptr || !IsWindowThread()) return nullptr;
  const Uint32 flags = SDL_GetWindowFlags(window);
  const bool seen = (flags & SDL_WINDOW_SHOWN) != 0 && (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
  return seen ? window : nullptr;
}

// SDL's box is a window of its own: without a window manager it opens beside
// the game's window and never gets the keyboard, and a small manager may
// leave the keyboard nowhere once it has closed. The program's own box takes
// it: drawn in the game window wherever the player sees that window, else in
// a window of its own that takes the keyboard. Either runs its loop on the
// window thread, on a real display that is still there.
bool OwnBoxesShow() {
  return IsWindowThread() && SdlMessageBoxAvailable() && DisplayLoss() == eDisplayLoss::Intact &&
         g_showReplacement.load() == nullptr;
}

}  // namespace

bool SdlMessageBoxAvailable() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return !IsHeadlessVideoDriver(SDL_GetCurrentVideoDriver());
  // Before SDL video starts, SDL may still show a box on its own; only where a
  // display is named and not a headless driver.
  if (IsHeadlessVideoDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

void SetMesBoxParentWindow(SDL_Window* window) { g_parent = window; }

void SetSdlShowMessageBoxFunction(SdlShowMessageBoxFn fn) { g_showReplacement = fn; }

int ShowSdlMessageBox(const char* text, const char* caption, unsigned type) {
  // The program is closing: nobody is asked any more.
  if (MessageBoxesEnded()) return kMesBoxNotShown;
  SdlShowMessageBoxFn show = g_showReplacement.load();
  if (show == nullptr) {
    if (!SdlMessageBoxAvailable()) return kMesBoxNotShown;
    show = &SDL_ShowMessageBox;
  }
  const std::string utf8Text = Cp932ToUtf8Lossy(text != nullptr ? text : "");
  const std::string utf8Caption = Cp932ToUtf8Lossy(caption != nullptr ? caption : "");
  const auto buttons = BuildButtons(type);
  SDL_MessageBoxData data{};
  data.flags = IconFlags(type) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  // A box hung off a hidden window may never show.
  data.window = GameWindowOnScreen();
  data.title = utf8Caption.c_str();
  data.message = utf8Text.c_str();
  data.numbuttons = static_cast<int>(MessageBoxButtons(type).size());
  data.buttons = buttons.data();
  int pressed = -1;
  const cOpenMessageBox open;
  // A box ended by EndMessageBoxes fails here: its safe answer, logged.
  if (show(&data, &pressed) != 0) return kMesBoxNotShown;
  return pressed >= 0 ? pressed : MesBoxSafeDefault(type);
}

int ShowMessageBox(const char* text, const char* caption, unsigned type) {
  if (MessageBoxesEnded()) return kMesBoxNotShown;
  if (OwnBoxesShow()) {
    if (GameWindowOnScreen() != nullptr) return ShowMessageBoxInWindow(text, caption, type);
    const int answer = ShowMessageBoxInOwnWindow(text, caption, type);
    if (answer != kMesBoxNotShown || MessageBoxesEnded()) return answer;
  }
  return ShowSdlMessageBox(text, caption, type);
}

int PresentMesBox(const char* text, const char* caption, unsigned type) {
  if (g_bDDInit.load() != 0 && g_bWindowMode.load() == 0) return DDMesBox(text, caption, type);
  return ShowMessageBox(text, caption, type);
}

void InstallMesBoxPresenter() { SetMesBoxPresenter(&PresentMesBox); }
