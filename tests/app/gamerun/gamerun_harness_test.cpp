// build/gamerun around the real program on a fresh copy of the sample: one
// script gives the same bytes on every run, whatever the clock's start; a
// dump holds the frame its hash names; a box takes the script's answer or its
// safe one and is logged; a close from outside or a failed step ends the run
// as the program decides; a second copy answered Yes takes over from a
// running one; a script mistake ends it before the program starts.

#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "records/script/cmd_kind_table.h"
#include "support/hovering_chara.h"
#include "support/utf8_literal.h"
#include "tests/app/gamerun/gamerun_fixture.h"
#include "tests/app/gamerun/gamerun_frames.h"
#include "tests/app/gamerun/gamerun_stage_edit.h"
#include "tools/gamerun/gamerun_output.h"
#include "tools/sample/data/sample_commands.h"

namespace {

class GamerunTest : public GamerunFixture {};

// Whether the run wrote the window's placement, as a close does.
bool WrotePlacement(const cGamerunRun& run) {
  for (const RunJson& write : run.Kind("write")) {
    if (write["path"].get<std::string>().ends_with("Window.dat") && write["ok"] == true) return true;
  }
  return false;
}

TEST_F(GamerunTest, AScriptRunTwiceGivesTheSameBytes) {
  const std::string script = "10 tap Return\n20 key Space down\n25 key Space up\n";
  const cGamerunRun a = Run("a", script, {"--frames", "60"});
  const cGamerunRun b = Run("b", script, {"--frames", "60"});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  ASSERT_EQ(a.Kind("frame").size(), 60u);
  ASSERT_EQ(a.Kind("window").size(), 1u);
  EXPECT_EQ(a.Kind("window")[0]["shown"], true);
  const RunJson exit = a.Kind("exit").at(0);
  EXPECT_EQ(exit["frame"], 60);
  EXPECT_EQ(exit["code"], 0);
  EXPECT_EQ(exit["reason"], "limit");
}

TEST_F(GamerunTest, AClockStartedJustBeforeTheWrapGivesTheSameFrames) {
  // Ten seconds before the wrap: about 610 frames at 60 a second.
  const cGamerunRun a = Run("zero", "", {"--frames", "700"});
  const cGamerunRun b = Run("wrap", "", {"--frames", "700", "--clock-start", "4294957296"});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  ASSERT_EQ(a.Kind("frame").size(), 700u);
  EXPECT_TRUE(ExpectSameFramesShifted(a.Kind("frame"), b.Kind("frame"), 4294957296u));
}

TEST_F(GamerunTest, ADumpHoldsTheFrameItsHashNames) {
  const cGamerunRun run = Run("dump", "30 dump\n", {"--frames", "31", "--out", "dumps"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string bytes = ReadFileBytes(scratch_.path() / "dumps" / "frame_000030.bmp");
  ASSERT_EQ(bytes.size(), 54u + 640u * 480u * 3u);
  std::vector<uint32_t> pixels;
  const std::size_t stride = 640 * 3;
  for (std::size_t y = 0; y < 480; ++y) {
    const std::size_t row = 54 + (479 - y) * stride;  // bottom row first
    for (std::size_t x = 0; x < 640; ++x) {
      const auto byte = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[row + x * 3 + i])); };
      pixels.push_back(byte(2) << 16 | byte(1) << 8 | byte(0));
    }
  }
  EXPECT_EQ(HashHex(FrameHash(pixels)), run.Kind("frame").at(29)["hash"]);
}

TEST_F(GamerunTest, ABoxTakesTheScriptsAnswerWhenItsTextFitsElseTheSafeOne) {
  const std::string line = Utf8(
      u8R"({"kind":"box","frame":0,"caption":"エラー","text":"System.ini の読み込みに失敗しました！","answer":"ok",)");
  const struct {
    const char* script;
    const char* scripted;
  } cases[] = {
      {"", R"("scripted":false})"},
      {"box ok \"System.ini\"\n", R"("scripted":true})"},
      {"box ok \"Window\"\n", R"("scripted":false})"},  // the text does not fit: the line waits
  };
  // Without System.ini the renderer is asked; Start takes the default.
  const std::string renderer = "dialog 103 key Return\n";
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const cGamerunRun run = Run("box" + std::to_string(n++), renderer + c.script, {"--frames", "3"}, false);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<RunJson> boxes = run.Kind("box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].dump(), line + c.scripted);
    EXPECT_EQ(run.Kind("frame").size(), 3u) << "start-up goes on with the defaults";
  }
}

// A saved placement at (50, 60) with an 800 x 600 client.
void SavePlacement(const std::filesystem::path& project) {
  const int32_t values[] = {836, 5, 50, 60, 800, 600, 0, 0};  // version, fields, x y w h maximised, strings
  std::string bytes;
  for (const int32_t v : values) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(static_cast<uint32_t>(v) >> shift & 0xff);
  }
  std::filesystem::create_directories(project / "user_data");
  WriteFileBytes(project / "user_data" / "Window.dat", bytes);
}

// The sample carries what each renderer needs in each mode and depth: its own
// System.ini (read without a box) and, for 8 bits, the blend table of the
// palette option. Each reaches its first frame in a window captioned with the
// game's title, the mode and depth it asked for in the report log. A refused
// Direct3D falls back to DirectDraw in the same mode; a saved client size is
// taken only by a Direct3D window the user may resize.
TEST_F(GamerunTest, EachRendererModeAndDepthReachesItsFirstFrameTitledWithoutABox) {
  const struct {
    const char* name;
    const char* ini;  // null: the sample's own
    bool fullscreen;
    int bpp;
    const char* fail = nullptr;
    void (*prepare)(const std::filesystem::path&) = nullptr;
    int w = 640;  // a window's client; full screen takes the display
    int h = 480;
  } cases[] = {
      {"own: Direct3D window 32", nullptr, false, 32},
      {"Direct3D full 16", "Direct3D=1\nWindowMode=0\nBpp=16\nVSync=0\nExit\n", true, 16},
      {"Direct3D full 32", "Direct3D=1\nWindowMode=0\nBpp=32\nVSync=0\nExit\n", true, 32},
      {"DirectDraw window 32", "Direct3D=0\nWindowMode=1\nBpp=0\nVSync=0\nExit\n", false, 32},
      {"DirectDraw full 8", "Direct3D=0\nWindowMode=0\nBpp=8\nVSync=0\nExit\n", true, 8},
      {"DirectDraw full 16", "Direct3D=0\nWindowMode=0\nBpp=16\nVSync=0\nExit\n", true, 16},
      {"DirectDraw full 32", "Direct3D=0\nWindowMode=0\nBpp=32\nVSync=0\nExit\n", true, 32},
      {"Direct3D refused in full screen", "Direct3D=1\nWindowMode=0\nBpp=16\nVSync=0\nExit\n", true, 16,
       "ddinit-d3d"},
      {"Direct3D window 2 takes the saved size", "Direct3D=1\nWindowMode=2\nBpp=0\nVSync=0\nExit\n", false, 32,
       nullptr, SavePlacement, 800, 600},
      {"DirectDraw window 2 keeps 640 x 480", "Direct3D=0\nWindowMode=2\nBpp=0\nVSync=0\nExit\n", false, 32,
       nullptr, SavePlacement},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    iniText_ = c.ini != nullptr ? c.ini : ReadFileBytes(s_Dir->path() / "sample" / "System.ini");
    std::vector<std::string> options = {"--frames", "1"};
    if (c.fail != nullptr) options.insert(options.end(), {"--fail", c.fail});
    const std::string name = "mode" + std::to_string(n++);
    const cGamerunRun run = Run(name, "", options, true, c.prepare);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.Kind("box").empty()) << run.out;
    EXPECT_EQ(run.Kind("frame").size(), 1u);
    ASSERT_EQ(run.Kind("window").size(), 1u) << run.out;
    const RunJson window = run.Kind("window")[0];
    EXPECT_EQ(window["title"], Utf8(u8"ピコの小さな冒険"));
    EXPECT_EQ(window["shown"], true);
    EXPECT_EQ(window["fullscreen"], c.fullscreen);
    if (!c.fullscreen) {
      EXPECT_EQ(window["w"], c.w);
      EXPECT_EQ(window["h"], c.h);
    }
    if (c.prepare != nullptr) {
      EXPECT_EQ(window["x"], 50);
      EXPECT_EQ(window["y"], 60);
    }
    const std::string log = ReadFileBytes(scratch_.path() / name / "Report_Game.txt");
    const std::string mode = c.fullscreen ? "Mode : Fullscreen\r\n" : "Mode : Window\r\n";
    EXPECT_NE(log.find(mode + "Bpp : " + std::to_string(c.bpp) + "\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Renderer : DirectDraw (Direct3D could not be set up)") != std::string::npos,
              c.fail != nullptr)
        << log;
  }
}

TEST_F(GamerunTest, TheCloseBoxAtTheTitleClosesWithoutAQuestion) {
  const cGamerunRun run = Run("close", "5 close\n", {"--frames", "20"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.Kind("box").empty());
  EXPECT_EQ(run.Kind("frame").size(), 4u) << "the close comes with frame 5's lines, before it runs";
  EXPECT_EQ(run.Kind("exit").at(0).dump(), R"({"kind":"exit","frame":4,"tick":50,"code":0,"reason":"quit"})");
  EXPECT_TRUE(std::filesystem::exists(scratch_.path() / "close" / "user_data" / "Window.dat"));
}

TEST_F(GamerunTest, ALostFocusStopsTheFramesForItsVirtualTime) {
  const cGamerunRun run = Run("focus", "5 focus lost 1000\n", {"--frames", "6"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<RunJson> frames = run.Kind("frame");
  ASSERT_EQ(frames.size(), 6u);
  const uint32_t before = frames[3]["tick"];
  const uint32_t after = frames[4]["tick"];
  EXPECT_GE(after, before + 1000) << "no frame while the program is inactive";
  EXPECT_LE(after, before + 1000 + 17);
}

TEST_F(GamerunTest, TheEcLogIsWrittenOnlyWhenAsked) {
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    const std::string name = asked ? "ec" : "quiet";
    std::vector<std::string> options = {"--frames", "10"};
    if (asked) options.push_back("--ec-log");
    const cGamerunRun run = Run(name, "3 close\n", options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::filesystem::path log = scratch_.path() / name / "EC_Game.txt";
    EXPECT_EQ(std::filesystem::exists(log), asked);
    if (asked) {
      EXPECT_NE(ReadFileBytes(log).find("WM_DESTROY"), std::string::npos) << "the close's own lines";
    }
  }
}

TEST_F(GamerunTest, AScriptOrUsageMistakeExitsWithTwoAndRunsNothing) {
  const struct {
    const char* script;
    std::vector<std::string> options;
    const char* err;
  } cases[] = {
      {"1 tap Return\n\n5 tap Nowhere\n", {}, "script:3: unknown key 'Nowhere'\n"},
      {"2 dump\n1 dump\n", {}, "script:2: frame numbers must not go down\n"},
      {"1 tap Return\ndialog 103 click Start\n", {}, "script:2: bad control id 'Start'\n"},
      {"dialog 103 dump click 0 key Return\n", {}, "script:1: bad control id '0'\n"},
      {"", {"--fail", "sound"}, "gamerun: --fail takes ddinit-d3d, ddinit or thgame, not 'sound'\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string name = "bad" + std::to_string(n++);
    const cGamerunRun run = Run(name, c.script, c.options);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.substr(0, std::string(c.err).size()), c.err);
    EXPECT_TRUE(run.out.empty());
    EXPECT_FALSE(std::filesystem::exists(scratch_.path() / name / "Report_Game.txt")) << "the program never ran";
  }
}

TEST_F(GamerunTest, AHeldClockWithNoCloseFromOutsideIsAStall) {
  const cGamerunRun run = Run("hold", "3 hold\n", {"--frames", "100"});
  EXPECT_EQ(run.exitCode, 3);
  const RunJson exit = run.Kind("exit").at(0);
  EXPECT_EQ(exit["reason"], "stall");
  EXPECT_EQ(exit["code"], 3);
  EXPECT_EQ(exit["frame"], 3);
}

// Yes to the restart question: the running copy (here held still, as a
// player idling at the title) gets its normal close, without a box and with
// its placement written, and the new copy runs. The question's No is shown
// with the program itself (game_binary_test).
TEST_F(GamerunTest, ASecondCopyAnsweredYesClosesTheRunningOneAndStarts) {
  cGamerunRun first;
  std::thread running([&] { first = Run("two", "3 hold\n", {"--frames", "100"}); });
  const std::string firstOut = scratch_.file("two.out");
  bool held = false;
  for (int waited = 0; !held && waited < 20000; waited += 20) {
    held = ReadFileBytes(firstOut).find(R"("frame":3,)") != std::string::npos;
    if (!held) usleep(20000);
  }
  if (!held) {
    running.join();  // a held run ends at its stall
    FAIL() << "the first copy never reached its hold:\n" << first.out << first.err;
  }
  const cGamerunRun second = RunAgain("two", "two-again", "box yes\n", {"--frames", "5"});
  running.join();

  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.Kind("exit").at(0)["reason"], "quit");
  EXPECT_TRUE(first.Kind("box").empty()) << "a close from outside never asks";
  EXPECT_TRUE(WrotePlacement(first)) << first.out;

  EXPECT_EQ(second.exitCode, 0) << second.err;
  const std::vector<RunJson> boxes = second.Kind("box");
  ASSERT_EQ(boxes.size(), 1u) << second.out;
  EXPECT_EQ(boxes[0]["caption"], Utf8(u8"二重起動"));
  EXPECT_EQ(boxes[0]["answer"], "yes");
  EXPECT_EQ(second.Kind("frame").size(), 5u) << second.out;
  EXPECT_EQ(second.Kind("exit").at(0)["reason"], "limit");
}

TEST_F(GamerunTest, SignalsAndFailedStepsEndTheRunAsTheProgramDecides) {
  const struct {
    const char* what;
    const char* script;
    std::vector<std::string> options;
    int code;
    std::size_t frames;
    const char* logged = nullptr;  // the report-log line of a step that fails without a box
  } cases[] = {
      // During start-up, once the window exists: start-up ends, as a close
      // asked from outside ends the program, with 0.
      {"signal at start-up", "0 signal\n", {"--frames", "30"}, 0, 0},
      // A running program closes as asked from outside: no box.
      {"signal at frame 10", "10 signal\n", {"--frames", "30"}, 0, 9},
      {"game thread refused", "", {"--frames", "30", "--fail", "thgame"}, 1, 0,
       "Start-up: the game thread could not be started"},
      {"no display at all", "", {"--frames", "30", "--fail", "ddinit"}, 1, 0,
       "Start-up: the display could not be set up (DDInit)"},
      {"Direct3D refused, DirectDraw runs", "", {"--frames", "3", "--fail", "ddinit-d3d"}, 0, 3},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "case" + std::to_string(n++);
    const cGamerunRun run = Run(name, c.script, c.options);
    EXPECT_EQ(run.exitCode, c.code) << run.err;
    const RunJson exit = run.Kind("exit").at(0);
    EXPECT_EQ(exit["code"], c.code);
    EXPECT_EQ(run.Kind("frame").size(), c.frames) << "a signal's close comes before the next frame runs";
    if (std::string(c.what).starts_with("signal")) {
      EXPECT_TRUE(run.Kind("box").empty()) << "a close from outside never asks";
    }
    if (c.logged != nullptr) {
      EXPECT_TRUE(run.Kind("box").empty());
      const std::string log = ReadFileBytes(scratch_.path() / name / "Report_Game.txt");
      EXPECT_NE(log.find(std::string(c.logged) + "\r\n"), std::string::npos) << log;
    }
  }
}

// A chara beside the hero whose first command shows a message that stops the
// game (its ninth value) until a key is pressed (its seventh, 0).
void MessageUntilAKey(cStageData& stage) {
  const cCharaDef& hero = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
  const int16_t x = hero.m_nX;
  const auto y = static_cast<int16_t>(hero.m_nY - 1);  // read before the list grows
  PlaceHoveringChara(stage, static_cast<int16_t>(x + 2), y,
                     {FlowOf({TextCmd(kFlowCmdMessage, "wait", {0, 0, 0, 0, 0, 0, 0, 0, 1})})});
}

// The close box while the stage waits on a message: the question, then Yes.
// The close is put off while the stage leaves its wait and comes back by
// itself; the program then ends with 0 and its placement saved, a few frames
// after the answer.
TEST_F(GamerunTest, TheCloseBoxWhileAStageWaitsOnAMessageEndsTheStageAndTheProgram) {
  // Half a second into play, the message long shown.
  const cGamerunRun run = Run("message", "wait scene 4 phase 2\n+30 close\nbox yes\n",
                              {"--frames", "600", "--ec-log", "--", "data/stg4/w01-1.stg4"}, true,
                              WithStage("w01-1", MessageUntilAKey));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<RunJson> boxes = run.Kind("box");
  ASSERT_EQ(boxes.size(), 1u) << run.out;
  EXPECT_EQ(boxes[0]["caption"], Utf8(u8"終了確認"));
  EXPECT_EQ(boxes[0]["answer"], "yes");
  const RunJson exit = run.Kind("exit").at(0);
  EXPECT_EQ(exit["reason"], "quit");
  EXPECT_LE(exit["frame"].get<int64_t>(), boxes[0]["frame"].get<int64_t>() + 5) << run.out;
  EXPECT_TRUE(WrotePlacement(run)) << run.out;
  const std::string log = ReadFileBytes(scratch_.path() / "message" / "EC_Game.txt");
  const std::size_t putOff = log.find("WM_CLOSE thPause.m_hThread");
  ASSERT_NE(putOff, std::string::npos) << "the stage was waiting on its message:\n" << log;
  EXPECT_NE(log.find("WM_CLOSE \x90\xAC\x8C\xF7\x81\x49", putOff), std::string::npos)
      << "the close came back and ended the program:\n" << log;
}

TEST_F(GamerunTest, TheEditorHearsOfTheStartAndTheEndOfATestPlay) {
  const cGamerunRun run = Run("editor", "", {"--frames", "5", "--", "--from-editor"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<RunJson> editor = run.Kind("editor");
  ASSERT_EQ(editor.size(), 2u);
  EXPECT_EQ(editor[0]["data"], 1);
  EXPECT_EQ(editor[0]["value"], 1);
  EXPECT_GT(editor[0]["window"].get<int64_t>(), 0) << "this process's id";
  EXPECT_EQ(editor[1].dump(), R"({"kind":"editor","data":0,"value":1,"window":0})");
}

}  // namespace
