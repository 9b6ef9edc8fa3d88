// On a screen smaller than the one a placement was saved on, the window comes
// up wholly on it: its frame and title bar too, not just its client area,
// moved no further than that. The corner a clamped start saved fits to the
// dot, and the next start keeps it there: repeated starts do not drift.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/window/window_pos.h"
#include "records/record/record_file.h"

// Last: it brings Xlib's macros.
#include "app/desktop/desktop_fixture.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr char kSmallScreen[] = "800x600x24";

// Twelve starts on three servers: about 23 s in release, 67 s under the
// sanitizers.
constexpr auto kOnScreenGuard = std::chrono::seconds(180);

using cSaved = std::array<int32_t, 4>;  // x, y, client width, client height

// Where the window has to come up: against the screen's right and bottom
// edges (moved only as far as needed), or at the saved corner.
enum class eWant { AtTheEdges, AtTheSavedCorner };

struct cPlacementCase {
  const char* name;
  std::optional<cSaved> saved;  // none: the file the case before left
  eWant want;
};

const cPlacementCase kPlacementCases[] = {
    {"closed near the bottom-right corner", cSaved{640, 520, 640, 480}, eWant::AtTheEdges},
    {"started again where that start left it", std::nullopt, eWant::AtTheSavedCorner},
    {"saved near the bottom-right of a 1920 x 1080 screen", cSaved{1250, 560, 640, 480}, eWant::AtTheEdges},
    // A resizable window's last size, and a System.ini that has since made
    // the window fixed at 640 x 480: the window is larger than the file says.
    {"saved with a smaller client size than the window has", cSaved{700, 500, 320, 240}, eWant::AtTheEdges},
};

// Frames reach the screen: a dot of the client area's part on the screen is
// drawn (the window is black before the first frame), so start-up has ended
// and the window stays where it is. Unlike the FPS box of WaitDrawn, that part
// can be read from a window left partly off the screen.
bool WaitDrawnOnScreen(cXView& view, Window window) {
  return WaitFor(
      [&] {
        const cXView::cGeometry g = view.Geometry(window);
        const int left = std::max(g.x, 0), top = std::max(g.y, 0);
        const int right = std::min(g.x + g.width, kScreenWidth), bottom = std::min(g.y + g.height, kScreenHeight);
        return right > left && bottom > top &&
               view.AnyDrawn(window, left - g.x, top - g.y, right - left, bottom - top) == 1;
      },
      kStepWaitMs);
}

TEST_F(DesktopX11Test, ComesUpWhollyOnASmallerScreenFrameIncluded) {
  cGuard guard(report(), kOnScreenGuard);
  ASSERT_NO_FATAL_FAILURE(MakeSampleShowingFps());
  const fs::path placement = project() / "user_data" / "Window.dat";
  fs::create_directories(placement.parent_path());
  for (const cManagerRow& row : kEveryManager) {
    SCOPED_TRACE(row.name);
    const std::string display = FreshServer(guard, kSmallScreen);
    ASSERT_FALSE(display.empty());
    cXView view(display);
    ASSERT_TRUE(view.Ok()) << display;
    ASSERT_TRUE(StartManager(guard, display, view, row.manager));
    for (const cPlacementCase& c : kPlacementCases) {
      SCOPED_TRACE(c.name);
      if (c.saved) {
        cWindowPos pos;
        pos.Set((*c.saved)[0], (*c.saved)[1], (*c.saved)[2], (*c.saved)[3], 0);
        const std::vector<uint8_t> image = SaveRecordImage(pos);
        WriteFileBytes(placement, std::string(image.begin(), image.end()));
      }
      const cWindowPos before = ReadPlacement(placement);
      StartGame(guard, display);
      const Window window = WaitForWindow(view);
      ASSERT_NE(window, 0u) << ReadFileBytes(report()) << GameLog();
      ASSERT_TRUE(WaitDrawnOnScreen(view, window)) << ReadFileBytes(report()) << GameLog();
      const cXView::cGeometry frame = view.Outer(window);
      const std::string where = "frame " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
                                " at " + std::to_string(frame.x) + ", " + std::to_string(frame.y);
      EXPECT_GE(frame.x, 0) << where;
      EXPECT_GE(frame.y, 0) << where;
      if (c.want == eWant::AtTheEdges) {
        EXPECT_EQ(frame.x + frame.width, kScreenWidth) << where;
        EXPECT_EQ(frame.y + frame.height, kScreenHeight) << where;
      } else {
        EXPECT_LE(frame.x + frame.width, kScreenWidth) << where;
        EXPECT_LE(frame.y + frame.height, kScreenHeight) << where;
        EXPECT_EQ(frame.x, before.m_nX) << where;
        EXPECT_EQ(frame.y, before.m_nY) << where;
      }
      view.SendDelete(window);
      ASSERT_EQ(game_->WaitExit(kExitWaitMs), 0) << ReadFileBytes(report()) << GameLog();
      guard.Forget(game_->Pid());
      const cWindowPos saved = ReadPlacement(placement);
      EXPECT_EQ(saved.m_nX, frame.x);
      EXPECT_EQ(saved.m_nY, frame.y);
      EXPECT_EQ(saved.m_nWidth, 640);
      EXPECT_EQ(saved.m_nHeight, 480);
    }
  }
}

}  // namespace
