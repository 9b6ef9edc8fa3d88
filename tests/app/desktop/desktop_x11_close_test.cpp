// A close asked from outside (SIGTERM, once or twice) or by the user (the
// close box's message, then Yes) ends the program within a few seconds, with
// status 0 and its placement saved, whatever the game thread does meanwhile:
// raise one error box after another, or build a stage for many seconds.

#include <signal.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/script/cmd_kind_table.h"
#include "records/stage/stage_data.h"
#include "support/hovering_chara.h"
#include "support/temp_dir.h"
#include "tests/app/entry/long_stage_set_up.h"
#include "tests/app/gamerun/gamerun_stage_edit.h"
#include "tools/sample/data/sample_commands.h"

// Last: they bring Xlib's macros.
#include "app/desktop/desktop_fixture.h"
#include "app/desktop/window_pictures.h"

namespace {

// The close gives the workers 3 s in all; the program ends a little after.
constexpr int kCloseBoundMs = 3000;
constexpr int kEndWithinMs = kCloseBoundMs + 3000;

// The stage the program plays at once, in free play.
const std::vector<std::string> kPlayTheStage = {"data/stg4/w01-1.stg4"};

// Whether the window shows one of the program's boxes: the dialogs' face
// colour over much of the picture's middle, where a box stands.
bool ShowsABox(const std::vector<uint32_t>& picture) {
  constexpr uint32_t kDialogFace = 0xD4D0C8;
  if (picture.size() != 640u * 480u) return false;
  int face = 0;
  for (int y = 180; y < 300; ++y) {
    for (int x = 200; x < 440; ++x) face += picture[static_cast<std::size_t>(y * 640 + x)] == kDialogFace ? 1 : 0;
  }
  return face > 2000;
}

// Charas beside the hero that each, in their first frame, clear the stage
// towards a file named by an empty path: each shows the error box, one after
// another in the same frame, and the game thread goes on to the next once
// the box before is answered. Free play plays the stage again after the
// clear, and the boxes come again.
constexpr int kBoxCharas = 6;
void RaiseBoxesInOneFrame(cStageData& stage) {
  const cCharaDef& hero = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
  const int16_t x = hero.m_nX;
  const auto y = static_cast<int16_t>(hero.m_nY - 1);  // read before the list grows
  for (int i = 0; i < kBoxCharas; ++i) {
    PlaceHoveringChara(stage, static_cast<int16_t>(x + 2 + i), y,
                       {FlowOf({TextCmd(kFlowCmdStageClear, "", {2})})});
  }
}

class DesktopX11CloseTest : public DesktopX11Test {
 protected:
  // The sample with its stage w01-1 changed, written by the program's records.
  void EditTheStage(const std::function<void(cStageData&)>& edit) {
    ASSERT_NO_FATAL_FAILURE(MakeSample());
    ASSERT_NO_FATAL_FAILURE(WithStage("w01-1", edit)(project()));
  }

  void TearDown() override {
    view_.reset();
    DesktopX11Test::TearDown();
  }

  // A fresh server, and the program on it playing the stage at once; its
  // window, or 0 with the failure noted.
  Window StartIntoTheStage(cGuard& guard) {
    guard_ = &guard;
    view_.reset();  // the view goes before the server it looks at
    const std::string display = FreshServer(guard);
    if (display.empty()) return 0;
    view_ = std::make_unique<cXView>(display);
    if (!view_->Ok() || !view_->HasXTest()) {
      ADD_FAILURE() << "no view of " << display << " with XTest";
      return 0;
    }
    StartGame(guard, display, kPlayTheStage);
    const Window window = WaitForWindow(*view_);
    if (window == 0) ADD_FAILURE() << "no window\n" << ReadFileBytes(report()) << GameLog();
    return window;
  }

  // The program's end within the time, from the close: status 0, the
  // placement where the window was, the report log written, no save cut short.
  void ExpectEndedSoon(const cXView::cGeometry& shown, int withinMs) {
    const int code = game_->WaitExit(withinMs);
    EXPECT_EQ(code, 0) << (code == -1 ? "still running " + std::to_string(withinMs) + " ms after the close"
                                      : game_->HowEnded())
                       << "\n"
                       << ReadFileBytes(report()) << GameLog();
    if (code == -1) return;
    guard_->Forget(game_->Pid());
    ExpectSavedAndReported(shown);
    // Every save was replaced whole: none was left half-made.
    for (const fs::directory_entry& entry : fs::directory_iterator(project() / "user_data")) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
  }

  int BoxLinesInReport() const {
    const std::string log = ReadFileBytes(report());
    const std::string line = "MesBox [エラー] ステージファイル";
    int count = 0;
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
  }

  cGuard* guard_ = nullptr;
  std::unique_ptr<cXView> view_;
};

// The close from outside at the first of several boxes of one frame: that box
// gives its safe answer, and so does every box the game thread raises after
// it, unshown (each written to the report log instead), so the game thread
// comes round to its stop and the program ends at once. A second signal
// changes nothing. Before, the wait for the game thread showed the next box
// and nothing answered it: the program ran on until a person pressed Return
// at every box.
TEST_F(DesktopX11CloseTest, BoxesRaisedAfterACloseFromOutsideAreAnsweredUnshown) {
  ASSERT_NO_FATAL_FAILURE(EditTheStage(RaiseBoxesInOneFrame));
  for (const int signals : {1, 2}) {
    SCOPED_TRACE(std::to_string(signals) + " SIGTERM");
    cGuard guard(report(), std::chrono::seconds(40));
    const Window window = StartIntoTheStage(guard);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WaitFor([&] { return ShowsABox(view_->Picture(window)); }, kStepWaitMs))
        << "no box over the stage\n" << ReadFileBytes(report()) << GameLog();
    const cXView::cGeometry shown = view_->Geometry(window);
    // A second signal comes while the first one's close runs.
    for (int i = 0; i < signals; ++i) ASSERT_EQ(kill(game_->Pid(), SIGTERM), 0);
    ExpectEndedSoon(shown, kEndWithinMs);
    // The shown box was ended; the frame's later ones never showed.
    EXPECT_GE(BoxLinesInReport(), kBoxCharas - 1) << ReadFileBytes(report());
    const std::string log = ReadFileBytes(report());
    EXPECT_EQ(log.find("the program ends without it"), std::string::npos) << "the game thread ended by itself\n" << log;
  }
}

// A close while the game thread builds a stage for many seconds and does not
// look up: from outside, and by the user, whose question shows although the
// game thread cannot be parked for it. After the close's bound the program
// ends without the game thread, its report log saying so. Before, the close
// waited for the game thread to park before anything else, until the set-up
// was over; the question did not show meanwhile.
TEST_F(DesktopX11CloseTest, ACloseDuringAStageSetUpOfManySecondsEndsTheProgramAfterItsBound) {
  ASSERT_NO_FATAL_FAILURE(EditTheStage(SetUpForManySeconds));
  enum class eClose { Signal, CloseBoxThenYes };
  struct Case {
    const char* name;
    eClose close;
  };
  for (const Case& c : {Case{"SIGTERM", eClose::Signal}, Case{"the close box's message, then Yes", eClose::CloseBoxThenYes}}) {
    SCOPED_TRACE(c.name);
    cGuard guard(report(), std::chrono::seconds(40));
    const Window window = StartIntoTheStage(guard);
    ASSERT_NE(window, 0u);
    const cXView::cGeometry shown = view_->Geometry(window);
    // The set-up has begun.
    ASSERT_TRUE(WaitFor([&] { return ReadFileBytes(report()).find(kLongSetUpBegun) != std::string::npos; },
                        kStepWaitMs))
        << "the stage's set-up did not begin\n" << ReadFileBytes(report()) << GameLog();
    if (c.close == eClose::Signal) {
      ASSERT_EQ(kill(game_->Pid(), SIGTERM), 0);
    } else {
      view_->SendDelete(window);
      ASSERT_TRUE(WaitFor([&] { return ShowsABox(view_->Picture(window)); }, kKeyWaitMs))
          << "no question while the stage is built\n" << ReadFileBytes(report()) << GameLog();
      view_->Type(XK_Return);
    }
    ExpectEndedSoon(shown, kEndWithinMs);
    const std::string log = ReadFileBytes(report());
    EXPECT_NE(log.find("Close: thGame has not ended"), std::string::npos) << log;
  }
}

}  // namespace
