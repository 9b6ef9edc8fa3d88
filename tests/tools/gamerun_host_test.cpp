// The scripted host around a small program of the real program's shape: a
// window shown by the window thread, the display opened, a frame thread whose
// pictures depend on the frame count and the keys the window procedure saw,
// and the landed pump, which waits in the harness's idle wait. What a script
// does to it must come out the same on every run.

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/globals/worker_threads.h"
#include "core/mesbox/mesbox.h"
#include "core/thread/messages.h"
#include "core/thread/park_gate.h"
#include "core/thread/thread_queue.h"
#include "core/timing/frame_pacer.h"
#include "core/timing/tick_source.h"
#include "platform/dd/box_glyph_face.h"
#include "platform/dd/dd_init.h"
#include "platform/dd/fill.h"
#include "support/json/json_lines.h"
#include "platform/dd/frame_handoff.h"
#include "platform/dd/frame_presenter.h"
#include "platform/dd/glyph_face.h"
#include "platform/dd/present.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/input/virtual_keys.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/main_window.h"
#include "platform/ui/window_pump.h"
#include "platform/ui/window_registry.h"
#include "support/temp_dir.h"
#include "tests/app/gamerun/gamerun_frames.h"
#include "tools/gamerun/gamerun_host.h"
#include "tools/gamerun/gamerun_run.h"

namespace {

using HostJson = nlohmann::ordered_json;

// Template id shared by the registration below, by AskDialog and by the scripted dialog lines that
// name it as 9301; all three must agree.
constexpr uint16_t kAskTemplate = 9301;

// A dialog with OK (1, the default button) and Cancel (2); Escape cancels.
class AskDialog : public cDialog {
 public:
  // The template must be registered before DoModal runs it, and Run registers it before the window
  // procedure can get the request.
  AskDialog() : cDialog(kAskTemplate, &g_MainWindow, &g_WindowRegistry) {}
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    // A zero from PreCommand stops the command here, before the base class or End sees it.
    if (PreCommand(wParam) == 0) return;
    cDialog::OnCommand(wParam, lParam);
    const uint16_t id = LOWORD(wParam);
    // Ending with the button id makes DoModal return 1 for OK and 2 for Cancel, the results that
    // the dialog lines log.
    if (id == IDOK || id == IDCANCEL) End(id);
  }
};

// Called on each Run, so every program registers the template before any request can open it; both
// buttons sit on one row of the 110 by 40 dialog.
void RegisterAskTemplate() {
  RegisterDialogTemplate(kAskTemplate, {"", WS_POPUP | DS_MODALFRAME, 110, 40, 9, "MS Gothic",
                                        {{IDOK, eDialogItemKind::kDefPushButton, "OK", 5, 20, 45, 14, WS_TABSTOP},
                                         {IDCANCEL, eDialogItemKind::kPushButton, "Cancel", 60, 20, 45, 14,
                                          WS_TABSTOP}}});
}

// The program. The frame thread asks a box at boxFrame and, at dialogFrame,
// sends a request whose handler runs a dialog, as the real requests do.
struct FakeProgram {
  // FrameLoop counts frames from 1, so the default 0 means no box and no dialog.
  int32_t boxFrame = 0;
  int32_t dialogFrame = 0;
  // Counts only WM_KEYDOWN messages, so key releases never add to it; it also tints the colour of
  // every frame.
  std::atomic<int> keysDown{0};
  // Zero until the box is asked, then the MesBox result, such as IDYES or IDNO.
  std::atomic<int> boxAnswer{0};
  // Stays -1 unless the dialog request was sent.
  std::atomic<int> dialogResult{-1};
  // Written by the window procedure on the window thread and read by the frame thread, which is
  // why it is atomic.
  std::atomic<bool> active{true};
  // Counted after each fill and before its present; the outside thread of the held-clock test
  // polls it.
  std::atomic<int> framesDrawn{0};

  int Run() {
    // The queue, window thread, pacer and frame handoff are reset first, so that nothing left by
    // an earlier run in the same process changes this run's output.
    ResetWindowQueue();
    SetWindowThread();
    ResetFramePacer();
    g_FrameHandoff.Clear();
    // Every font name maps to a box glyph face of the asked height, so box and dialog text draws
    // the same way on every run.
    SetGlyphFaceFactory([](const char*, int32_t height) { return MakeBoxGlyphFace(height); });
    RegisterAskTemplate();
    // Runs on the window thread; any message not listed returns 0 with no other effect.
    SetWindowProc([this](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
      switch (message) {
        case WM_KEYDOWN:
          ++keysDown;
          // Escape posts the close instead of closing at once, so the close runs from the pump
          // after this key message has returned.
          if (wParam == VK_ESCAPE) PostMessage(g_hWnd, WM_CLOSE, 0, 0);
          return 0;
        case WM_CLOSE:
          // The frame thread is told to stop before the quit message ends the pump loop.
          thGame.Exit();
          PostQuitMessage(0);
          return 0;
        // The handler stays in the modal loop until the dialog ends; the frame thread's
        // SendMessage waits meanwhile, so FrameLoop draws nothing more until it returns.
        case WM_APP_OPEN_STAGE: return AskDialog().DoModal(0);
        // A zero wParam means activation was lost; FrameLoop then parks until it comes back.
        case WM_ACTIVATEAPP: active = wParam != 0; return 0;
        default: return 0;
      }
    });
    // A failed window or display setup returns 1 before the frame thread is started.
    if (!g_MainWindow.Create({1, 1, 0, false})) return 1;
    if (!DDInit(1, g_hWnd, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0)) return 1;
    // The title and the shown state are what the first test expects in the frame 0 window line.
    SDL_SetWindowTitle(DisplayWindow(), "fake");
    SDL_ShowWindow(DisplayWindow());
    int code = 1;
    // A nonzero Start result counts as success here; only then does the pump run and the code
    // become 0.
    if (thGame.Start([this] { FrameLoop(); }) != 0) {
      cWindowPump pump;
      while (true) {
        GamerunIdleWait(1);
        // The loop ends only when Turn returns false, which is how the quit posted on WM_CLOSE
        // stops it.
        if (!pump.Turn()) break;
      }
      code = 0;
    }
    // Exit is called here however the pump ended, not only from WM_CLOSE; teardown then undoes
    // setup in roughly reverse order.
    thGame.Exit();
    DDReleaseAll();
    SetWindowProc(nullptr);
    g_MainWindow.Destroy();
    SetGlyphFaceFactory({});
    ResetWindowQueue();
    return code;
  }

  void FrameLoop() {
    for (int32_t frame = 1; !ThreadQuitRequested(); ++frame) {
      // Inactive, the loop only waits, as the game loop does.
      while (!active && !ThreadQuitRequested()) ParkingSleep(1);
      // The box is asked on the frame thread before the fill, so its answer is settled before that
      // frame is drawn.
      if (frame == boxFrame) boxAnswer = MesBox("\x91\xb1\x82\xaf\x82\xdc\x82\xb7\x82\xa9", "Ask", MB_YESNO);
      if (frame == dialogFrame) dialogResult = static_cast<int>(SendMessage(g_hWnd, WM_APP_OPEN_STAGE, 0, 0));
      // The colour depends on the frame number and the key count: frame 3 after one key down gives
      // 0x030609 ^ 0x100000 = 0x130609, so a key changes the picture of every later frame.
      const uint32_t colour = static_cast<uint32_t>(frame * 0x010203) ^ static_cast<uint32_t>(keysDown.load() << 20);
      DDFillSurfaceRGB(&g_SDBackBuffer, colour & 0xFFFFFF);
      // Counted before the present, so framesDrawn can run one ahead of the logged frames while a
      // present waits, as the held-clock test relies on.
      ++framesDrawn;
      DDPresent(60, 0, nullptr);
    }
  }
};

// Exit code and captured standard output and error of one RunGamerun call.
struct HostRun {
  int code = -1;
  std::string out;
  std::string err;

  // Parses out as JSON lines and keeps, in output order, those whose kind matches.
  std::vector<HostJson> Kind(const std::string& kind) const { return JsonLinesOfKind(out, kind); }
};

class GamerunHostTest : public ::testing::Test {
 protected:
  // The script is written into the test's temp dir, and the args are the dir, the script path and
  // then the options. The launcher ignores the program arguments it gets and runs program, which
  // must outlive the call.
  HostRun Run(const std::string& script, std::vector<std::string> options, FakeProgram& program) {
    WriteFileBytes(dir_.file("script.txt"), script);
    std::vector<std::string> args = {dir_.path().string(), dir_.file("script.txt")};
    args.insert(args.end(), options.begin(), options.end());
    std::ostringstream out;
    std::ostringstream err;
    HostRun run;
    run.code = RunGamerun(args, [&](const std::vector<std::string>&) { return program.Run(); }, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  TempDir dir_;
};

TEST_F(GamerunHostTest, AScriptRunTwiceGivesTheSameBytesAndKeysReachTheNextFrame) {
  // Space is tapped on frame 3 and Left is held from 6 to 8, which gives two key downs, because
  // each release is a key up.
  const std::string script = "3 tap Space\n6 key Left down\n8 key Left up\n";
  FakeProgram first;
  const HostRun a = Run(script, {"--frames", "12"}, first);
  FakeProgram second;
  const HostRun b = Run(script, {"--frames", "12"}, second);
  ASSERT_EQ(a.code, 0) << a.err;
  // Two fresh programs given the same script must print byte-identical output, frame hashes
  // included.
  EXPECT_EQ(a.out, b.out);
  // The tap's down and Left's down; neither release is a WM_KEYDOWN.
  EXPECT_EQ(first.keysDown, 2);

  const std::vector<HostJson> frames = a.Kind("frame");
  ASSERT_EQ(frames.size(), 12u);
  std::vector<uint32_t> ticks;
  // Frame lines count from 1 with no gaps.
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i]["frame"], i + 1);
    ticks.push_back(frames[i]["tick"]);
  }
  // Frame i of a second is due once 1000 * i / 60 ms have gone by.
  EXPECT_EQ(ticks, (std::vector<uint32_t>{0, 17, 34, 50, 67, 84, 100, 117, 134, 150, 167, 184}));
  const std::vector<HostJson> windows = a.Kind("window");
  ASSERT_EQ(windows.size(), 1u);
  // x and y are copied from the line itself, so the test fixes only the other keys, their values
  // and their order.
  EXPECT_EQ(windows[0].dump(),
            R"({"kind":"window","frame":0,"title":"fake","shown":true,"fullscreen":false,"x":)" +
                windows[0]["x"].dump() + R"(,"y":)" + windows[0]["y"].dump() +
                R"(,"w":640,"h":480,"resizable":false})");
  const HostJson exit = a.Kind("exit").at(0);
  // The run stops on its --frames limit, at frame 12 and tick 184, the tick of the last frame
  // line.
  EXPECT_EQ(exit.dump(), R"({"kind":"exit","frame":12,"tick":184,"code":0,"reason":"limit"})");
}

TEST_F(GamerunHostTest, AClockStartedBeforeTheWrapGivesTheSameFrames) {
  // 296 ms before the wrap: frame 19 or so is the first past it.
  constexpr uint32_t kStart = 4294967000u;
  FakeProgram fromZero;
  const HostRun a = Run("", {"--frames", "40"}, fromZero);
  FakeProgram beforeWrap;
  // The second clock starts 296 ms short of 2^32, and 40 frames span about 650 ms, so its later
  // ticks come after the wrap.
  const HostRun b = Run("", {"--frames", "40", "--clock-start", std::to_string(kStart)}, beforeWrap);
  ASSERT_EQ(a.Kind("frame").size(), 40u);
  EXPECT_TRUE(ExpectSameFramesShifted(a.Kind("frame"), b.Kind("frame"), kStart));
}

// The 24-bit BMP's pixels as 0x00RRGGBB, top row first.
std::vector<uint32_t> ReadBmp24(const std::string& bytes, int32_t* width, int32_t* height) {
  // Reads a little-endian 32-bit value; each byte is widened through uint8_t first so that a
  // signed char cannot spread into the high bits.
  auto at32 = [&](std::size_t at) {
    return static_cast<int32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
  };
  *width = at32(18);
  *height = at32(22);
  // BMP headers keep the pixel data offset at byte 10, the width at 18 and the height at 22.
  const std::size_t offset = static_cast<std::size_t>(at32(10));
  // Rows are padded to a multiple of four bytes: 640 pixels take 1920 bytes as they are, while 641
  // would take 1923, rounded up to 1924.
  const std::size_t stride = (static_cast<std::size_t>(*width) * 3 + 3) / 4 * 4;
  std::vector<uint32_t> pixels;
  for (int32_t y = 0; y < *height; ++y) {
    // Rows are stored bottom first, so top row y comes from stored row height-1-y; a positive
    // height is assumed.
    const std::size_t row = offset + static_cast<std::size_t>(*height - 1 - y) * stride;
    for (int32_t x = 0; x < *width; ++x) {
      const std::size_t p = row + static_cast<std::size_t>(x) * 3;
      // Each pixel is stored blue, green, red and is rebuilt here as 0x00RRGGBB.
      pixels.push_back(static_cast<uint32_t>(static_cast<uint8_t>(bytes[p + 2])) << 16 |
                       static_cast<uint32_t>(static_cast<uint8_t>(bytes[p + 1])) << 8 |
                       static_cast<uint8_t>(bytes[p]));
    }
  }
  return pixels;
}

TEST_F(GamerunHostTest, ADumpHoldsTheFrameItsHashNames) {
  FakeProgram program;
  // Dumps on frames 2 and 4 into the folder named by --out.
  const HostRun run = Run("2 dump\n4 dump\n", {"--frames", "5", "--out", dir_.file("dumps")}, program);
  const std::vector<HostJson> frames = run.Kind("frame");
  ASSERT_EQ(frames.size(), 5u);
  for (const int frame : {2, 4}) {
    SCOPED_TRACE(frame);
    char name[32];
    // Names are zero-padded to six digits, such as frame_000002.bmp.
    std::snprintf(name, sizeof name, "dumps/frame_%06d.bmp", frame);
    const std::string bytes = ReadFileBytes(dir_.file(name));
    // A 54-byte header followed by unpadded 1920-byte rows, so any other size means another format
    // or another frame size.
    ASSERT_EQ(bytes.size(), 54u + 640u * 480u * 3u);
    int32_t width = 0, height = 0;
    const std::vector<uint32_t> pixels = ReadBmp24(bytes, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    // The frame line at index frame-1 must name the hash of exactly the dumped pixels.
    EXPECT_EQ(HashHex(FrameHash(pixels)), frames[static_cast<std::size_t>(frame - 1)]["hash"]);
  }
  // Frame 3 had no dump line, so it has no file.
  EXPECT_FALSE(std::filesystem::exists(dir_.file("dumps/frame_000003.bmp")));
}

TEST_F(GamerunHostTest, BoxesAndDialogsTakeTheirScriptedAnswersOrTheSafeOnesAndAreLogged) {
  // Each case gives a script, the box answer and dialog result it should cause, and the one box
  // and dialog line it should log; with no script, the box gets No and the dialog Cancel, both
  // unscripted.
  const struct {
    const char8_t* script;
    int boxAnswer;
    const char8_t* boxLine;
    int dialogResult;
    const char8_t* dialogLine;
  } cases[] = {
      {u8"", IDNO,
       u8R"({"kind":"box","frame":1,"caption":"Ask","text":"続けますか","answer":"no","scripted":false})", IDCANCEL,
       u8R"({"kind":"dialog","frame":2,"dialog":"9301","result":2,"scripted":false})"},
      {u8"box yes \"続け\"\ndialog 9301 key Return\n", IDYES,
       u8R"({"kind":"box","frame":1,"caption":"Ask","text":"続けますか","answer":"yes","scripted":true})", IDOK,
       u8R"({"kind":"dialog","frame":2,"dialog":"9301","result":1,"scripted":true})"},
      // A line whose text the box does not start with waits for a later box;
      // a dialog line of another kind is not this dialog's; a dialog whose
      // actions leave it open gets Escape after them.
      {u8"box yes \"終了\"\ndialog browser key Return\ndialog 9301 key Tab\n", IDNO,
       u8R"({"kind":"box","frame":1,"caption":"Ask","text":"続けますか","answer":"no","scripted":false})", IDCANCEL,
       u8R"({"kind":"dialog","frame":2,"dialog":"9301","result":2,"scripted":true})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(reinterpret_cast<const char*>(c.script));
    FakeProgram program;
    // The program asks the box on its frame 2 and the dialog on its frame 3, while the expected
    // lines log them at frames 1 and 2.
    program.boxFrame = 2;
    program.dialogFrame = 3;
    const HostRun run = Run(reinterpret_cast<const char*>(c.script), {"--frames", "4"}, program);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(program.boxAnswer, c.boxAnswer);
    EXPECT_EQ(program.dialogResult, c.dialogResult);
    ASSERT_EQ(run.Kind("box").size(), 1u);
    EXPECT_EQ(run.Kind("box")[0].dump(), reinterpret_cast<const char*>(c.boxLine));
    ASSERT_EQ(run.Kind("dialog").size(), 1u);
    EXPECT_EQ(run.Kind("dialog")[0].dump(), reinterpret_cast<const char*>(c.dialogLine));
    const std::vector<HostJson> requests = run.Kind("request");
    ASSERT_EQ(requests.size(), 1u);
    // Exactly one request line per case, at frame 2 with both parameters zero.
    EXPECT_EQ(requests[0].dump(), R"({"kind":"request","frame":2,"message":1026,"wParam":0,"lParam":0})");
  }
}

TEST_F(GamerunHostTest, AScriptOrUsageErrorExitsWithTwoBeforeTheProgramRuns) {
  FakeProgram program;
  HostRun run = Run("1 tap Z\n2 press Z\n", {}, program);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "script:2: unknown verb 'press'\n");
  EXPECT_TRUE(run.out.empty());
  // The same program is reused, and a bad --frames value also prints the usage text.
  run = Run("", {"--frames", "none"}, program);
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("--frames takes a number of frames from 1, not 'none'"), std::string::npos);
  EXPECT_NE(run.err.find("usage: gamerun"), std::string::npos);
  // No key reached the program in either call, which fits with it never having run.
  EXPECT_EQ(program.keysDown, 0);
}

TEST_F(GamerunHostTest, AnEscapeClosesTheProgramWhichEndsTheRunAsAQuit) {
  FakeProgram program;
  // Escape tapped on frame 5 posts WM_CLOSE, which stops the frame thread and quits the pump long
  // before the 100-frame limit.
  const HostRun run = Run("5 tap Escape\n", {"--frames", "100"}, program);
  EXPECT_EQ(run.code, 0);
  const std::vector<HostJson> frames = run.Kind("frame");
  // The close is posted and handled later, so the last logged frame may fall a little before or
  // after 5.
  ASSERT_GE(frames.size(), 4u);
  EXPECT_LE(frames.size(), 6u);
  const HostJson exit = run.Kind("exit").at(0);
  EXPECT_EQ(exit["reason"], "quit");
  // The exit line names the last logged frame.
  EXPECT_EQ(exit["frame"], frames.back()["frame"]);
}

TEST_F(GamerunHostTest, ALostFocusStopsTheFramesForItsVirtualTime) {
  FakeProgram program;
  // Focus is lost on frame 5 for 250 virtual ms.
  const HostRun run = Run("5 focus lost 250\n", {"--frames", "8"}, program);
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<HostJson> frames = run.Kind("frame");
  ASSERT_EQ(frames.size(), 8u);
  const uint32_t before = frames[3]["tick"];  // frame 4, the last before the loss
  const uint32_t after = frames[4]["tick"];
  // Frame 4 is due at 1000 * 3 / 60 = 50 ms.
  EXPECT_EQ(before, 50u);
  // Back 250 ms after the loss; then the pacer's next due step.
  EXPECT_GE(after, before + 250);
  EXPECT_LE(after, before + 250 + 17);
  FakeProgram again;
  // Virtual time makes even the pause reproduce byte for byte.
  EXPECT_EQ(Run("5 focus lost 250\n", {"--frames", "8"}, again).out, run.out);
}

TEST_F(GamerunHostTest, AHeldClockWaitsForACloseFromOutside) {
  FakeProgram program;
  std::atomic<bool> done{false};
  // Runs beside the harness, so the close comes from outside the script.
  std::thread outside([&] {
    // Frame 4 drawn and waiting for a clock that does not move; some real time
    // so, then a close the script did not make.
    for (int i = 0; i < 5000 && program.framesDrawn < 4; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RequestClose();
    done = true;
  });
  // The hold on frame 3 stops the clock, so frame 4 is drawn but never logged.
  const HostRun run = Run("3 hold\n", {"--frames", "50"}, program);
  outside.join();
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.Kind("frame").size(), 3u);
  const HostJson exit = run.Kind("exit").at(0);
  EXPECT_EQ(exit["reason"], "quit");
  // The outside close ends the run at frame 3, the last frame line.
  EXPECT_EQ(exit["frame"], 3);
  // Held, the clock moved only when the stopping frame thread slept out its
  // last frame's pacing.
  const uint32_t last = run.Kind("frame")[2]["tick"];
  EXPECT_LE(exit["tick"].get<uint32_t>(), last + 17);
  EXPECT_TRUE(done);
}

}  // namespace
