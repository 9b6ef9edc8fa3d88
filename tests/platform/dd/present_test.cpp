/*
 * Checks the path from the back buffer to the screen. A present or a flip leaves a 640 x 480 XRGB
 * frame in g_FrameHandoff, TakeNewest collects it, and the frame presenter draws it through an SDL
 * renderer. The tests cover pixel conversion at each depth, the post hook and frame serials, the
 * 8-bit palette at present time, the flip chain, device loss, the virtual back buffer, the pacer
 * overlay, letterboxing and the cursor under message boxes. The window tests create the main
 * window before opening a display.
 */
#include "platform/dd/present.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mesbox/mesbox.h"
#include "core/timing/frame_pacer.h"
#include "platform/dd/blit.h"
#include "platform/dd/dd_init.h"
#include "platform/dd/dd_mesbox.h"
#include "platform/dd/device_records.h"
#include "platform/dd/fill.h"
#include "platform/dd/frame_handoff.h"
#include "platform/dd/frame_presenter.h"
#include "platform/dd/palette.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_format.h"
#include "platform/dd/surface_recovery.h"
#include "platform/dd/virtual_back_buffer.h"
#include "platform/ui/main_window.h"
#include "platform/ui/sdl_message_box.h"
#include "support/display/display_fixture.h"

namespace {

// Fails the test when no new frame is waiting, and then returns a default frame.
cHandoffFrame TakeFrame() {
  cHandoffFrame frame;
  EXPECT_TRUE(g_FrameHandoff.TakeNewest(&frame));
  return frame;
}

uint32_t FrameAt(const cHandoffFrame& frame, int32_t x, int32_t y) {
  // Frames are row-major with nWidth pixels per row, and the index is computed in size_t.
  return frame.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.nWidth) + static_cast<std::size_t>(x)];
}

// Presents the mode's way: DDPresent in Direct3D mode, a flip in DirectDraw.
void PresentFrame() {
  // A non-null lpDTCon marks the Direct3D mode, which decides the present call.
  if (lpDTCon != nullptr) {
    EXPECT_EQ(DDPresent(0, 0, nullptr), 1);
  } else {
    EXPECT_EQ(DDFlipPrimary(), DD_OK);
  }
}

TEST(PresentTest, HandOffFramesAreXrgbInEveryDepth) {
  const struct {
    cDisplayMode mode;
    ePixelFormat display16;
    uint32_t pixel;     // written into the back buffer
    uint32_t expected;  // 0x00RRGGBB handed off
  } cases[] = {
      {{1, 32, 1}, ePixelFormat::kR5G6B5, 0xFF123456, 0x123456},
      {{1, 16, 1}, ePixelFormat::kR5G6B5, 0xFC00, 0xFF0000},           // 1-5-5-5
      {{1, 16, 0}, ePixelFormat::kR5G6B5, 0x07E0, 0x00FF00},           // 5-6-5
      {{0, 16, 0}, ePixelFormat::kX1R5G5B5, 0x001F, 0x0000FF},         // 5-5-5 display
      {{0, 32, 0}, ePixelFormat::kR5G6B5, 0x00ABCDEF, 0xABCDEF},
  };
  // 0xFC00 is the 1-5-5-5 alpha bit plus red 31, handed off as 0xFF0000. 0x07E0 is green 63 in
  // 5-6-5. 0x001F is blue 31 on a 5-5-5 display.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode.Name());
    // The 16-bit display format is set before the display opens, and put back to 5-6-5 after the
    // loop.
    SetDisplayFormat16(c.display16);
    ScopedDisplay display(c.mode);
    SetPixel(g_SDBackBuffer, 5, 7, c.pixel);
    PresentFrame();
    const cHandoffFrame frame = TakeFrame();
    ASSERT_EQ(frame.nWidth, 640);
    ASSERT_EQ(frame.nHeight, 480);
    EXPECT_EQ(FrameAt(frame, 5, 7), c.expected);
  }
  SetDisplayFormat16(ePixelFormat::kR5G6B5);
}

// What the post hook saw: the serial, and whether that frame could be taken
// from inside the hook (the hand-off's lock is free again).
std::vector<uint64_t> g_HookSerials;
std::vector<uint64_t> g_TakenInHook;

// Serials count from 1 after Clear. A frame taken here is gone from the hand-off afterwards.
void RecordPost(uint64_t serial) {
  g_HookSerials.push_back(serial);
  cHandoffFrame frame;
  if (g_FrameHandoff.TakeNewest(&frame)) g_TakenInHook.push_back(frame.nSerial);
}

TEST(PresentTest, ThePostHookSeesEveryFrameOnceItCanBeTaken) {
  for (const cDisplayMode& mode : {cDisplayMode{1, 32, 1}, cDisplayMode{0, 32, 0}}) {
    SCOPED_TRACE(mode.Name());
    ScopedDisplay display(mode);
    g_FrameHandoff.Clear();
    g_HookSerials.clear();
    g_TakenInHook.clear();
    g_FrameHandoff.SetPostHook(&RecordPost);
    PresentFrame();
    PresentFrame();
    g_FrameHandoff.SetPostHook(nullptr);
    PresentFrame();
    // The two presents made with the hook give serials 1 and 2, each taken inside the hook. The
    // third, presented after the hook is removed, stays for TakeFrame.
    EXPECT_EQ(g_HookSerials, (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(g_TakenInHook, (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(TakeFrame().nSerial, 3u) << "without the hook the frame waits for the window thread";
  }
}

TEST(PresentTest, EightBitFramesTakeThePaletteOfTheirPresent) {
  ScopedDisplay display({0, 8, 0});
  SetPixel(g_SDBackBuffer, 0, 0, 9);
  std::array<PALETTEENTRY, 256> entries{};
  entries[9] = {10, 20, 30, 0};
  // Each frame takes the palette in force at its own present. Entry 9 as 10, 20, 30 becomes
  // 0x0A141E, and after the change 200, 0, 0 becomes 0xC80000.
  g_lpDDPalette->SetEntries(0, 256, entries.data());
  ASSERT_EQ(DDBltToPrimary(), DD_OK);
  EXPECT_EQ(FrameAt(TakeFrame(), 0, 0), 0x0A141Eu);
  entries[9] = {200, 0, 0, 0};
  g_lpDDPalette->SetEntries(0, 256, entries.data());
  ASSERT_EQ(DDBltToPrimary(), DD_OK);
  EXPECT_EQ(FrameAt(TakeFrame(), 0, 0), 0xC80000u);
}

TEST(PresentTest, FlipSwapsOrRotatesTheChain) {
  for (int32_t count : {1, 2}) {
    SCOPED_TRACE(count);
    // An answerer that returns 1 keeps any message box raised during DDInit from waiting. It is
    // cleared after the display is released.
    SetMesBoxAnswerer([](const std::string&, const std::string&, unsigned) { return 1; });
    ASSERT_TRUE(DDInit(0, g_hWnd, 640, 480, 32, 0, 0, count, 60, 0, nullptr, nullptr, 0));
    std::vector<uint32_t> shown;
    for (uint32_t frame = 1; frame <= 4; ++frame) {
      SetPixel(g_SDBackBuffer, 0, 0, frame);  // each frame marks the buffer it drew into
      ASSERT_EQ(g_SDPrimary.lpDDS->lpDDSurface->Flip(), DD_OK);
      shown.push_back(FrameAt(TakeFrame(), 0, 0));
      // What the next frame finds in its back buffer: two frames ago with one
      // back buffer, three with two.
      const uint32_t expectedBack = frame + 1 > static_cast<uint32_t>(count + 1) ? frame + 1 - (count + 1) : 0;
      // With one back buffer, after frame 2 is flipped the buffer holds frame 2 + 1 - 2 = 1, and
      // after frame 1 it holds 0 because nothing has come round yet. With two back buffers, frame
      // 1 first comes back after frame 3 is flipped.
      EXPECT_EQ(PixelAt(g_SDBackBuffer, 0, 0), expectedBack) << frame;
    }
    EXPECT_EQ(shown, (std::vector<uint32_t>{1, 2, 3, 4}));
    DDReleaseAll();
    SetMesBoxAnswerer(nullptr);
  }
}

TEST(PresentTest, ALostDeviceGivesZeroAndDirectDrawAlwaysOne) {
  {
    ScopedDisplay display({0, 32, 1});
    // In DirectDraw mode DDPresent returns 1 even with 60 as its first argument.
    EXPECT_EQ(DDPresent(60, 0, nullptr), 1);
  }
  ScopedDisplay display({1, 32, 1});
  SimulateDeviceLoss();
  // After a simulated device loss the Direct3D present returns 0.
  EXPECT_EQ(DDPresent(0, 0, nullptr), 0);
}

TEST(PresentTest, TheVirtualBackBufferKeepsWhatWasDrawnAcrossSwitches) {
  ScopedDisplay display({1, 32, 1});
  DDSetVirBackBuffer(1);
  // While the virtual back buffer is on, fills aimed at g_SDBackBuffer land in g_SDVirBackBuffer.
  // Switching it off carries the drawing to the real back buffer, as ArgbAt then shows.
  DDFillRectRGB(&g_SDBackBuffer, 1, 0, 1, 1, 0xFF00FF00);  // lands in the virtual one
  EXPECT_EQ(PixelAt(g_SDVirBackBuffer, 1, 0), 0xFF00FF00u);
  DDSetVirBackBuffer(0);
  EXPECT_EQ(ArgbAt(g_SDBackBuffer, 1, 0), 0xFF00FF00u);
  DDSetVirBackBuffer(1);
  DDFillRectRGB(&g_SDBackBuffer, 2, 0, 1, 1, 0xFF0000FF);
  // Both fills reach the frame: the one carried across the switch and the one drawn after
  // switching back on.
  ASSERT_EQ(DDPresent(0, 0, nullptr), 1);
  const cHandoffFrame frame = TakeFrame();
  EXPECT_EQ(FrameAt(frame, 1, 0), 0x00FF00u);
  EXPECT_EQ(FrameAt(frame, 2, 0), 0x0000FFu);
}

// The back buffer has no texture: as a source it samples opaque white, unless
// the virtual back buffer stands in for it.
TEST(PresentTest, TheBackBufferAsASourceIsWhiteOrTheVirtualBackBuffer) {
  ScopedDisplay display({1, 32, 1});
  DDSURFACEDATA target;
  ASSERT_TRUE(DDCreateSurface(&target, 1, 1, 0, 0, 0, nullptr, 0));
  DDFillRectRGB(&g_SDBackBuffer, 0, 0, 1, 1, 0xFF102030);
  DDBlt(&target, 0, 0, 1, 1, &g_SDBackBuffer, 0, 0, 0);
  EXPECT_EQ(PixelAt(target, 0, 0), 0xFFFFFFFFu);
  DDSetVirBackBuffer(1);
  DDFillRectRGB(&g_SDBackBuffer, 0, 0, 1, 1, 0xFF405060);
  DDBlt(&target, 0, 0, 1, 1, &g_SDBackBuffer, 0, 0, 0);
  // With the virtual back buffer on, the blit reads the colour just drawn instead of white.
  EXPECT_EQ(PixelAt(target, 0, 0), 0xFF405060u);
}

TEST(PresentTest, ThePacerOverlayIsDrawnOnlyWhenAsked) {
  ScopedDisplay display({1, 32, 1});
  DDSURFACEDATA glyphs;
  ASSERT_TRUE(DDCreateSurface(&glyphs, 128, 128, 1, 0, 0, nullptr, 0));
  DDFillSurfaceRGB(&glyphs, 0xFFFFFFFF);
  for (int32_t showFps : {0, 1}) {
    SCOPED_TRACE(showFps);
    // The pacer is reset on each pass, so both presents start from the same pacer state.
    ResetFramePacer();
    DDFillRectRGB(&g_SDBackBuffer, 0, 0, 640, 480, 0xFF000000);
    ASSERT_EQ(DDPresent(60, showFps, &glyphs), 1);
    const cHandoffFrame frame = TakeFrame();
    // The glyph sheet is solid white, so a drawn overlay cell shows white. Black at (3, 8) shows
    // that the overlay starts below that row.
    EXPECT_EQ(FrameAt(frame, 3, 20), showFps != 0 ? 0xFFFFFFu : 0u);  // inside the first cell
    EXPECT_EQ(FrameAt(frame, 3, 8), 0u);                              // above the text
  }
}

TEST(PresentTest, FrameRectKeepsFourToThreeWithBars) {
  const struct {
    int32_t w, h;
    SDL_Rect expected;
  } cases[] = {{640, 480, {0, 0, 640, 480}},
               {1280, 960, {0, 0, 1280, 960}},
               {1920, 1080, {240, 0, 1440, 1080}},
               {800, 1000, {0, 200, 800, 600}}};
  for (const auto& c : cases) {
    // The 640 x 480 frame is scaled to fit and centred. 1920 x 1080 is limited by its height: 1080
    // x 4 / 3 = 1440 wide, with (1920 - 1440) / 2 = 240 on each side. 800 x 1000 is limited by its
    // width: 600 high, with 200 above.
    const SDL_Rect r = cFramePresenter::FrameRect(c.w, c.h, 640, 480);
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}),
              (std::vector<int>{c.expected.x, c.expected.y, c.expected.w, c.expected.h}))
        << c.w << "x" << c.h;
  }
}

class WindowPresentTest : public ::testing::Test {
 protected:
  // A real main window is created for each test and destroyed after it. SDL_GetError explains a
  // failed create.
  void SetUp() override { ASSERT_TRUE(g_MainWindow.Create({2, 1, 1, true})) << SDL_GetError(); }
  void TearDown() override { g_MainWindow.Destroy(); }
};

uint32_t RendererPixel(int32_t x, int32_t y) {
  uint32_t pixel = 0;
  const SDL_Rect r{x, y, 1, 1};
  // Reads one renderer pixel as RGB888 and drops the top byte, leaving 0x00RRGGBB.
  SDL_RenderReadPixels(DisplayRenderer(), &r, SDL_PIXELFORMAT_RGB888, &pixel, 4);
  return pixel & 0xFFFFFFu;
}

TEST_F(WindowPresentTest, TheRendererShowsTheFrameAtOneToOneAndTwice) {
  for (int32_t scale : {1, 2}) {
    SCOPED_TRACE(scale);
    // The window size is set before the display opens, and the output width checked below is 640
    // times the scale.
    SDL_SetWindowSize(DisplayWindow(), 640 * scale, 480 * scale);
    ScopedDisplay display({1, 32, 2});
    ASSERT_TRUE(g_FramePresenter.IsOpen());
    DDFillRectRGB(&g_SDBackBuffer, 0, 0, 640, 480, 0xFF000080);
    DDFillRectRGB(&g_SDBackBuffer, 10, 20, 1, 1, 0xFFFF8000);
    ASSERT_EQ(DDPresent(0, 0, nullptr), 1);
    ASSERT_TRUE(g_FramePresenter.PresentNewest());
    // PresentNewest reports false when no frame has arrived since the last one it showed.
    EXPECT_FALSE(g_FramePresenter.PresentNewest());  // nothing new
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(DisplayRenderer(), &w, &h);
    ASSERT_EQ(w, 640 * scale);
    EXPECT_EQ(RendererPixel(10 * scale, 20 * scale), 0xFF8000u);
    EXPECT_EQ(RendererPixel(10 * scale + scale - 1, 20 * scale + scale - 1), 0xFF8000u);
    // At scale 2 the dot at (10, 20) covers x 20 to 21 and y 40 to 41, so x 22 already shows the
    // background.
    EXPECT_EQ(RendererPixel(10 * scale + scale, 20 * scale), 0x000080u);
    // The last frame again, under a dialog layer.
    std::vector<uint32_t> layer(640 * 480, 0);
    layer[0] = 0xFF00FF00;
    // PresentLast redraws the last frame under the layer. The layer's opaque green shows at (0,
    // 0), and its zero pixels leave the frame visible.
    ASSERT_TRUE(g_FramePresenter.PresentLast(layer.data()));
    EXPECT_EQ(RendererPixel(0, 0), 0x00FF00u);
    EXPECT_EQ(RendererPixel(10 * scale, 20 * scale), 0xFF8000u);
  }
}

int g_boxes = 0;
int g_cursorDuringBox = -1;
// Stands in for the SDL message box: it counts calls, records whether the cursor was shown and
// answers with button 7.
int FakeBox(const SDL_MessageBoxData*, int* buttonId) {
  ++g_boxes;
  g_cursorDuringBox = SDL_ShowCursor(SDL_QUERY);
  *buttonId = 7;
  return 0;
}

TEST_F(WindowPresentTest, MessageBoxesShowTheCursorOverAFullScreenDisplay) {
  SetSdlShowMessageBoxFunction(&FakeBox);
  for (int32_t windowMode : {1, 0}) {
    SCOPED_TRACE(windowMode);
    g_boxes = 0;
    ScopedDisplay display({1, 32, windowMode});
    const int cursorBefore = SDL_ShowCursor(SDL_QUERY);
    // Full screen (window mode 0) hides the cursor. The box is expected to show the cursor and
    // then restore the earlier state.
    EXPECT_EQ(cursorBefore, windowMode == 0 ? SDL_DISABLE : SDL_ENABLE);
    EXPECT_EQ(DDMesBox("text", "caption", 0), 7);
    EXPECT_EQ(g_boxes, 1);
    EXPECT_EQ(g_cursorDuringBox, SDL_ENABLE);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), cursorBefore);
  }
  SetSdlShowMessageBoxFunction(nullptr);
}

}  // namespace
