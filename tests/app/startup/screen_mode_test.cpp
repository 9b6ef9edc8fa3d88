// The display mode start-up settles on for each renderer, window mode, depth
// and vertical-sync setting, and the two texts of a refused mode.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/startup/screen_mode.h"

namespace {

using E = eScreenModeError;

// Each row pairs a request with the mode expected back: error, windowed flag, depth, vertical sync
// and resizable.
struct cModeCase {
  const char* name;
  cScreenModeRequest request;
  E error;
  int32_t windowed;
  int32_t bpp;
  int32_t vsync;
  bool resizable;
};

// Renderer, mode and desktop as the rows use them; everything else automatic.
cScreenModeRequest D3D(int32_t windowMode, int32_t bpp, int32_t vsync = 2) {
  // The designated initialisers must keep the fields' declaration order. Every field not named
  // keeps its default, and the desktop is always 32 bits unless a row changes it.
  return {.nDirect3D = 1, .nWindowMode = windowMode, .nBpp = bpp, .nVSync = vsync, .nDesktopBpp = 32};
}
cScreenModeRequest DD(int32_t windowMode, int32_t bpp, int32_t vsync = 2) {
  // This matches D3D except for nDirect3D 0, the DirectDraw renderer.
  return {.nDirect3D = 0, .nWindowMode = windowMode, .nBpp = bpp, .nVSync = vsync, .nDesktopBpp = 32};
}
template <class F>
cScreenModeRequest With(cScreenModeRequest r, F change) {
  change(r);
  return r;
}

TEST(ScreenModeTest, DecidesWindowDepthAndSyncForEachSetting) {
  // From these rows: full-screen depth setting 1 gives 16 for either renderer, and setting 2 gives
  // 32 for Direct3D but 8 for DirectDraw, unless nColourMode is 1, which lifts it to 32. Direct3D
  // turns vsync 2 into 1, while a DirectDraw window always reports 0. Only a Direct3D WindowMode 2
  // that is not refused is resizable.
  const cModeCase cases[] = {
      {"Direct3D window, Bpp 0: the desktop's 32", D3D(1, 0), E::None, 1, 32, 1, false},
      {"Direct3D full, automatic depth 0 -> 32", D3D(0, 0), E::None, 0, 32, 1, false},
      {"Direct3D full, depth setting 1 -> 16",
       With(D3D(0, 0), [](auto& r) { r.nFullScreenDepthD3D = 1; }), E::None, 0, 16, 1, false},
      {"Direct3D full, depth setting 2 -> 32",
       With(D3D(0, 0), [](auto& r) { r.nFullScreenDepthD3D = 2; }), E::None, 0, 32, 1, false},
      {"DirectDraw full, depth setting 1 -> 16",
       With(DD(0, 0), [](auto& r) { r.nFullScreenDepthDD = 1; }), E::None, 0, 16, 0, false},
      {"DirectDraw full, depth setting 2 -> 8",
       With(DD(0, 0), [](auto& r) { r.nFullScreenDepthDD = 2; }), E::None, 0, 8, 0, false},
      {"DirectDraw full, depth setting 2 with RGB transparency -> 32", With(DD(0, 0), [](auto& r) {
         r.nFullScreenDepthDD = 2;
         r.nColourMode = 1;
       }), E::None, 0, 32, 0, false},
      {"DirectDraw full, Bpp 8 given", DD(0, 8, 1), E::None, 0, 8, 1, false},
      {"DirectDraw full, Bpp 8 with RGB transparency",
       With(DD(0, 8), [](auto& r) { r.nColourMode = 1; }), E::Settings, 0, 8, 0, false},
      {"Bpp 8 in a Direct3D window", D3D(1, 8), E::Settings, 1, 8, 1, false},
      {"Bpp 8 in a DirectDraw window", DD(1, 8), E::Settings, 1, 8, 0, false},
      {"Bpp 8 with Direct3D full", D3D(0, 8), E::Settings, 0, 8, 1, false},
      {"Bpp 16 window on the 32-bit desktop", D3D(1, 16), E::WindowDepth, 1, 16, 1, false},
      {"Bpp 32 window on a 16-bit desktop", With(DD(1, 32), [](auto& r) { r.nDesktopBpp = 16; }),
       E::WindowDepth, 1, 32, 0, false},
      {"Bpp 16 window on a 16-bit desktop", With(DD(1, 16), [](auto& r) { r.nDesktopBpp = 16; }),
       E::None, 1, 16, 0, false},
      {"Bpp 24 refused in full screen", D3D(0, 24), E::Settings, 0, 24, 1, false},
      {"Bpp 24 refused in a window", DD(1, 24), E::Settings, 1, 24, 0, false},
      {"a 24-bit desktop under an automatic window", With(D3D(1, 0), [](auto& r) { r.nDesktopBpp = 24; }),
       E::Settings, 1, 24, 1, false},
      {"Direct3D keeps VSync 0", D3D(0, 32, 0), E::None, 0, 32, 0, false},
      {"Direct3D keeps VSync 1", D3D(1, 32, 1), E::None, 1, 32, 1, false},
      {"DirectDraw window ignores VSync 1", DD(1, 32, 1), E::None, 1, 32, 0, false},
      {"DirectDraw full keeps VSync 1", DD(0, 32, 1), E::None, 0, 32, 1, false},
      {"DirectDraw full, automatic VSync is off", DD(0, 32, 5), E::None, 0, 32, 0, false},
      {"Direct3D WindowMode 2 is resizable", D3D(2, 0), E::None, 1, 32, 1, true},
      {"DirectDraw WindowMode 2 is a plain window", DD(2, 0), E::None, 1, 32, 0, false},
      {"a refused WindowMode 2 is not made resizable", D3D(2, 16), E::WindowDepth, 1, 16, 1, false},
  };
  for (const cModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every field is compared for every row, refused rows included, so a refusal still has to
    // report the windowed flag, depth and sync it settled on.
    const cScreenMode mode = DecideScreenMode(c.request);
    EXPECT_EQ(mode.nError, c.error);
    EXPECT_EQ(mode.bWindowed, c.windowed);
    EXPECT_EQ(mode.nBpp, c.bpp);
    EXPECT_EQ(mode.nVSync, c.vsync);
    EXPECT_EQ(mode.bResizable, c.resizable);
  }
}

TEST(ScreenModeTest, RefusedModesHaveTheirCp932Texts) {
  // None alone has no text and returns a null pointer. It is checked on its own because building a
  // std::string from null, as the lines below do, is undefined.
  EXPECT_EQ(ScreenModeErrorText(E::None), nullptr);
  // "画面モードが不正です！\n" in CP932, then what the user has to look at.
  const std::string head = "\x89\xe6\x96\xca\x83\x82\x81\x5b\x83\x68\x82\xaa\x95\x73\x90\xb3\x82\xc5\x82\xb7\x81\x49\n";
  const std::string window = ScreenModeErrorText(E::WindowDepth);
  const std::string settings = ScreenModeErrorText(E::Settings);
  // Both refusals open with the same head line, so only their tails tell them apart.
  EXPECT_EQ(window.substr(0, head.size()), head);
  EXPECT_EQ(settings.substr(0, head.size()), head);
  EXPECT_NE(window.find("System.ini"), std::string::npos);
  EXPECT_NE(settings.find("System.ini"), std::string::npos);
  // The two texts must differ past the shared head.
  EXPECT_NE(window, settings);
}

}  // namespace
