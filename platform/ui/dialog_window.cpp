#include "platform/ui/dialog_window.h"

#include <algorithm>

#include "platform/ui/headless_driver.h"
#include "platform/ui/x11_connection_watch.h"

cDialogWindow::~cDialogWindow() { Close(); }

bool cDialogWindow::Open(const std::string& titleUtf8) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  m_bVideo = true;
  // A window nobody sees would wait for an answer for ever.
  if (IsHeadlessVideoDriver(SDL_GetCurrentVideoDriver())) {
    Close();
    return false;
  }
  // Its close box is the box's own close, never the program's quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  m_strTitle = titleUtf8;
  return true;
}

bool cDialogWindow::Make(int32_t width, int32_t height) {
  m_lpWindow = SDL_CreateWindow(m_strTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  if (m_lpWindow == nullptr) return false;
  // A box is drawn once a key: the software renderer needs no graphics
  // context, which would take longer to make than the box to draw. It draws
  // into the window's surface as it is when the renderer is made, so the
  // window is made at the box's size, not resized.
  m_lpRenderer = SDL_CreateRenderer(m_lpWindow, -1, SDL_RENDERER_SOFTWARE);
  if (m_lpRenderer == nullptr) m_lpRenderer = SDL_CreateRenderer(m_lpWindow, -1, 0);
  if (m_lpRenderer == nullptr) {
    SDL_DestroyWindow(m_lpWindow);
    m_lpWindow = nullptr;
    return false;
  }
  m_nWindowId = SDL_GetWindowID(m_lpWindow);
  m_Keyboard.ShowTaking(m_lpWindow);
  m_bShown = true;
  return true;
}

void cDialogWindow::Close() {
  // After a lost X connection every request would fail or wait for ever; the
  // program ends right after, which frees it all (as for the game window).
  if (DisplayLoss() != eDisplayLoss::Intact) return;
  if (m_bShown) m_Keyboard.GiveBack();
  m_bShown = false;
  if (m_lpRenderer != nullptr) SDL_DestroyRenderer(m_lpRenderer);
  if (m_lpWindow != nullptr) SDL_DestroyWindow(m_lpWindow);
  m_lpRenderer = nullptr;
  m_lpWindow = nullptr;
  m_nWindowId = 0;
  if (m_bVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  m_bVideo = false;
}

bool cDialogWindow::Present(const cDialogLayer& layer, const RECT& rect) {
  const int32_t left = std::max(0, rect.left), top = std::max(0, rect.top);
  const int32_t width = std::min(cDialogLayer::kWidth, rect.right) - left;
  const int32_t height = std::min(cDialogLayer::kHeight, rect.bottom) - top;
  if (!m_bVideo || width <= 0 || height <= 0) return false;
  m_ptOrigin = {left, top};
  if (m_lpWindow == nullptr && !Make(width, height)) return false;
  SDL_Texture* texture =
      SDL_CreateTexture(m_lpRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  SDL_SetRenderDrawColor(m_lpRenderer, 0, 0, 0, 255);
  SDL_RenderClear(m_lpRenderer);
  if (texture != nullptr) {
    const uint32_t* first = layer.Data() + static_cast<std::ptrdiff_t>(top) * cDialogLayer::kWidth + left;
    SDL_UpdateTexture(texture, nullptr, first, cDialogLayer::kWidth * 4);
    SDL_RenderCopy(m_lpRenderer, texture, nullptr, nullptr);
    SDL_DestroyTexture(texture);
  }
  SDL_RenderPresent(m_lpRenderer);
  return true;
}

bool cDialogWindow::Adopt(SDL_Event& event) const {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.windowID != m_nWindowId) return true;
      return event.window.event == SDL_WINDOWEVENT_CLOSE || event.window.event == SDL_WINDOWEVENT_EXPOSED;
    case SDL_MOUSEMOTION:
      if (event.motion.windowID != m_nWindowId) return false;
      event.motion.x += m_ptOrigin.x;
      event.motion.y += m_ptOrigin.y;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.windowID != m_nWindowId) return false;
      event.button.x += m_ptOrigin.x;
      event.button.y += m_ptOrigin.y;
      return true;
    case SDL_MOUSEWHEEL: return event.wheel.windowID == m_nWindowId;
    default: return true;
  }
}
