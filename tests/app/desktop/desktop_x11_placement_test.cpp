// The window reopens where it was closed, with no window manager, under one
// that frames it with a one-dot border (evilwm) and under one that gives it a
// title bar (openbox).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/window_pos.h"
#include "records/record/record_file.h"

// Last: it brings Xlib's macros.
#include "app/desktop/desktop_fixture.h"

namespace {

// Twelve starts on three servers: about 25 s in release, 70 s under the
// sanitizers.
constexpr auto kPlacementGuard = std::chrono::seconds(180);

// A saved placement, as an earlier run with no window manager or under
// openbox left it: the corner of the window as the screen shows it.
constexpr int kPlacedX = 321;
constexpr int kPlacedY = 273;
// Where a person then drags that corner.
constexpr int kDraggedX = 200;
constexpr int kDraggedY = 150;

// Four starts under each: the first two come up with the window's frame at
// the saved corner and save that corner back unchanged; in the second the
// window is then moved as a person moves it (a drag with Alt held under a
// window manager, a tool's move without one), and the last two come up where
// it was left and save that. The frame is measured on the server, outside the
// program.
TEST_F(DesktopX11Test, ReopensWhereItWasClosedUnderEveryWindowManager) {
  cGuard guard(report(), kPlacementGuard);
  ASSERT_NO_FATAL_FAILURE(MakeSampleShowingFps());
  const fs::path placement = project() / "user_data" / "Window.dat";
  fs::create_directories(placement.parent_path());
  cWindowPos placed;
  placed.Set(kPlacedX, kPlacedY, 640, 480, 0);
  const std::vector<uint8_t> image = SaveRecordImage(placed);

  for (const cManagerRow& c : kEveryManager) {
    SCOPED_TRACE(c.name);
    const std::string display = FreshServer(guard);
    ASSERT_FALSE(display.empty());
    cXView view(display);
    ASSERT_TRUE(view.Ok()) << display;
    ASSERT_TRUE(view.HasXTest()) << "the server has no XTest";
    ASSERT_TRUE(StartManager(guard, display, view, c.manager));
    WriteFileBytes(placement, std::string(image.begin(), image.end()));
    int wantX = kPlacedX, wantY = kPlacedY;
    for (int start = 1; start <= 4; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      StartGame(guard, display);
      const Window window = WaitForWindow(view);
      ASSERT_NE(window, 0u) << ReadFileBytes(report()) << GameLog();
      ASSERT_TRUE(WaitDrawn(view, window)) << ReadFileBytes(report()) << GameLog();
      const cXView::cGeometry shown = view.Outer(window);
      EXPECT_EQ(shown.x, wantX);
      EXPECT_EQ(shown.y, wantY);
      if (start == 2) {
        if (c.manager == eManager::Bare) {
          view.Move(window, kDraggedX, kDraggedY);
        } else {
          const cXView::cGeometry client = view.Geometry(window);
          const int fromX = client.x + 320, fromY = client.y + 240;
          view.DragWith(XK_Alt_L, fromX, fromY, fromX + kDraggedX - shown.x, fromY + kDraggedY - shown.y);
        }
        const bool moved = WaitFor(
            [&] {
              const cXView::cGeometry g = view.Outer(window);
              return g.x == kDraggedX && g.y == kDraggedY;
            },
            kStepWaitMs);
        ASSERT_TRUE(moved) << "left at " << view.Outer(window).x << ", " << view.Outer(window).y;
        wantX = kDraggedX;
        wantY = kDraggedY;
      }
      view.SendDelete(window);
      ASSERT_EQ(game_->WaitExit(kExitWaitMs), 0) << ReadFileBytes(report()) << GameLog();
      guard.Forget(game_->Pid());
      const cWindowPos saved = ReadPlacement(placement);
      EXPECT_EQ(saved.m_nX, wantX);
      EXPECT_EQ(saved.m_nY, wantY);
      EXPECT_EQ(saved.m_nWidth, 640);
      EXPECT_EQ(saved.m_nHeight, 480);
      EXPECT_EQ(saved.m_bMaximised, 0);
    }
  }
}

}  // namespace
