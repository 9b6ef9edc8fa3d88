// The waits of a stage on their worker threads: what ends a wait of the pause
// thread (its key delay, a held key, its frames), that it only sleeps while
// the program is inactive, the ranking display's keys, and a close while
// they run. Keys change between frames: the hand-off's post hook runs after
// each present of the worker and sets the keys of its next frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "app/run_state.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/stage_play_quit.h"
#include "core/globals/worker_threads.h"
#include "core/input/input_state.h"
#include "core/thread/park_gate.h"
#include "core/thread/thread_queue.h"
#include "core/timing/wait_data.h"
#include "platform/dd/frame_handoff.h"
#include "platform/input/key_state_table.h"
#include "records/ranking/ranking.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "tests/app/scenes/stage_play/stage_scene_fixture.h"

namespace {

constexpr int32_t kKeyDecide = 'Z';        // button 1
constexpr int32_t kKeyTableSwitch = 'V';   // button 4
constexpr int32_t kInactiveSleeps = 250;   // how long a test leaves the program inactive

class SceneWaitsTest : public StageSceneTest {
 protected:
  void SetUp() override {
    StageSceneTest::SetUp();
    s_nPresents = 0;
    s_nInactiveSleeps = 0;
    s_nStarts = 0;
    s_OnPresent = nullptr;
    g_FrameHandoff.SetPostHook(&SceneWaitsTest::OnPresent);
    SetParkingSleepHook(&SceneWaitsTest::OnSleep);
    const auto count = [](std::function<void()>&) {
      ++s_nStarts;
      return true;
    };
    thPause.SetStartHook(count);
    thRanking.SetStartHook(count);
  }

  void TearDown() override {
    s_OnPresent = nullptr;
    StageSceneTest::TearDown();
  }

  // Keys of the worker's frames: held are the frames (from 1) in which a
  // key is down; frame 1's keys are set at once.
  static void ScriptKey(int32_t vk, std::set<int32_t> held) {
    KeyStates().SetDown(vk, held.count(1) != 0);
    s_OnPresent = [vk, held](int32_t presented) { KeyStates().SetDown(vk, held.count(presented + 1) != 0); };
  }

  static std::vector<int32_t> Sounds(const std::vector<int32_t>& sounds, std::set<int32_t> kinds) {
    std::vector<int32_t> picked;
    for (int32_t n : sounds) {
      if (kinds.count(n) != 0) picked.push_back(n);
    }
    return picked;
  }

  // Runs on the worker after each present.
  static void OnPresent(uint64_t) {
    ++s_nPresents;
    if (s_OnPresent) s_OnPresent(s_nPresents);
  }

  // The virtual clock moves by the sleep; an inactive program is made active
  // again after kInactiveSleeps of its sleeps, its keys let go meanwhile.
  static void OnSleep(unsigned milliseconds) {
    s_Clock += milliseconds;
    if (g_bActive.load() != 0) return;
    if (++s_nInactiveSleeps >= kInactiveSleeps) {
      KeyStates().ClearAll();
      g_bActive = 1;
    }
  }

  inline static int32_t s_nPresents = 0;
  inline static int32_t s_nInactiveSleeps = 0;
  inline static int32_t s_nStarts = 0;  // counted on the starting (the test's) thread
  inline static std::function<void(int32_t presented)> s_OnPresent;
};

TEST_F(SceneWaitsTest, APauseWaitEndsByItsKeyAfterItsDelayOrAfterItsFrames) {
  const struct {
    const char* what;
    int32_t mode, keyWait, frames, keyAtOnce;
    std::set<int32_t> held;  // frames with button 1 down
    bool heldBefore;         // down in the game's input when the wait starts
    int32_t endFrame;        // the frame that ends the wait (it draws nothing)
    int32_t answer;
    std::vector<int32_t> sounds;
  } rows[] = {
      {"a message: a push in its first ten frames is not looked at", 1, 1, 0, 0, {3, 4, 5, 14, 15}, false, 14, 1,
       {12}},
      {"a message: a push held across the delay counts when pushed again", 1, 1, 0, 0, {8, 9, 10, 11, 12, 16}, false,
       16, 1, {12}},
      {"a message continued: the key at once", 1, 1, 0, 1, {3}, false, 3, 1, {12}},
      {"another key wait: no delay, sound 1", 2, 1, 0, 0, {3}, false, 3, 1, {1}},
      {"a key held into the wait is not a push", 2, 1, 0, 0, {1, 2, 3, 4, 5, 6, 9}, true, 9, 1, {1}},
      {"a timed wait: thirty frames", 3, 0, 30, 0, {}, false, 31, 0, {}},
      {"a timed wait: keys change nothing", 3, 0, 30, 0, {2, 3, 7, 8}, false, 31, 0, {}},
  };
  EnterStage("w01-1", 3, 2);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    s_nPresents = 0;
    s_nStarts = 0;
    TakeSent();
    g_InputList.CheckedVectorAt(0).wButton = row.heldBefore ? 1 : 0;
    ScriptKey(kKeyDecide, row.held);
    WAITDATA wait;
    wait.Set(row.mode, row.keyWait, row.frames, row.keyAtOnce);
    EXPECT_EQ(wait.nKeyDelay, row.mode == 1 && row.keyWait != 0 && row.keyAtOnce == 0 ? 10 : 0);
    EXPECT_EQ(scene_->Services().PauseWait(&wait), row.answer);
    KeyStates().ClearAll();
    EXPECT_EQ(s_nStarts, 1);
    EXPECT_EQ(s_nPresents, row.endFrame - 1);
    EXPECT_EQ(Sounds(TakeSounds(), {1, 12}), row.sounds);
    EXPECT_EQ(scene_->m_bQuit, 0);
    EXPECT_FALSE(thPause.IsHeld());
    EXPECT_TRUE(TakePosted().empty());
  }
}

TEST_F(SceneWaitsTest, AnInactiveProgramsWaitOnlySleeps) {
  EnterStage("w01-1", 3, 2);
  // Inactive from the fifth frame on, with the key pushed meanwhile: no
  // frame runs, so the push is never seen; the push after it ends the wait.
  s_OnPresent = [](int32_t presented) {
    if (presented == 4) {
      g_bActive = 0;
      KeyStates().SetDown(kKeyDecide, true);  // let go again before it is active
      return;
    }
    KeyStates().SetDown(kKeyDecide, presented == 7);
  };
  WAITDATA wait;
  wait.Set(2, 1, 0, 0);
  const uint32_t start = s_Clock;
  EXPECT_EQ(scene_->Services().PauseWait(&wait), 1);
  EXPECT_EQ(s_nInactiveSleeps, kInactiveSleeps);
  EXPECT_GE(s_Clock - start, static_cast<uint32_t>(kInactiveSleeps));
  EXPECT_EQ(s_nPresents, 7);  // the push of frame 8 ended it
  EXPECT_EQ(Sounds(TakeSounds(), {1}), std::vector<int32_t>{1});

  // A timed wait counts only the frames it ran.
  s_nPresents = 0;
  s_nInactiveSleeps = 0;
  s_OnPresent = [](int32_t presented) {
    if (presented == 10) g_bActive = 0;
  };
  wait.Set(3, 0, 30, 0);
  EXPECT_EQ(scene_->Services().PauseWait(&wait), 0);
  EXPECT_EQ(s_nInactiveSleeps, kInactiveSleeps);
  EXPECT_EQ(s_nPresents, 30);
}

TEST_F(SceneWaitsTest, TheRankingDisplayEndsOnDecideAndSwitchesAmongItsTables) {
  const struct {
    const char* what;
    std::vector<uint8_t> tables;  // the enabled ranking tables of free play
    std::set<int32_t> switches;   // frames with button 4 down
    std::set<int32_t> decides;    // frames with button 1 down
    bool quit;                    // WM_QUIT posted to it after its third frame
    int32_t presents;
    int32_t table;
    std::vector<int32_t> sounds;
  } rows[] = {
      {"decide", {1, 1, 0, 0, 0}, {}, {3}, false, 2, 0, {1}},
      {"two switches among three tables", {1, 0, 1, 0, 1}, {2, 4}, {6}, false, 5, 4, {6, 6, 1}},
      {"a third switch comes round", {1, 0, 1, 0, 1}, {2, 4, 6}, {8}, false, 7, 0, {6, 6, 6, 1}},
      {"one table: nothing to switch", {0, 1, 0, 0, 0}, {2, 4}, {6}, false, 5, 1, {1}},
      {"WM_QUIT: silent", {1, 1, 0, 0, 0}, {2}, {}, true, 3, 1, {6}},
  };
  EnterStage("w01-1", 3, 2);
  g_Ranking.Reset();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    cFlagList& flags = g_SystemData.m_ModeFlagList.CheckedVectorAt(2);
    flags.m_bEnabled = 1;
    flags.m_Flags.assign(row.tables.begin(), row.tables.end());
    g_SaveData.m_nRankTable = 0;
    s_nPresents = 0;
    s_nStarts = 0;
    TakeSent();
    const auto keys = [row](int32_t frame) {
      KeyStates().SetDown(kKeyTableSwitch, row.switches.count(frame) != 0);
      KeyStates().SetDown(kKeyDecide, row.decides.count(frame) != 0);
    };
    keys(1);
    s_OnPresent = [keys, quit = row.quit](int32_t presented) {
      keys(presented + 1);
      if (quit && presented == 3) PostThreadMessage(thRanking.GetThreadId(), WM_QUIT, 0, 0);
    };
    scene_->RunRankingWait();
    KeyStates().ClearAll();
    EXPECT_EQ(s_nStarts, 1);
    EXPECT_EQ(s_nPresents, row.presents);
    EXPECT_EQ(g_SaveData.m_nRankTable, row.table);
    EXPECT_EQ(Sounds(TakeSounds(), {1, 6}), row.sounds);
    EXPECT_EQ(scene_->m_bQuit, 0);
    EXPECT_FALSE(thRanking.IsHeld());
  }
}

TEST_F(SceneWaitsTest, ACloseDuringAnExtraLifeNoticeEndsItAndAsksNothingMore) {
  const struct {
    const char* what;
    bool postQuit;  // the window's close path posts WM_QUIT to the thread
    uint32_t least, most;  // ms the wait went on after the close
  } rows[] = {
      {"the thread told to quit: at once", true, 0, 0},
      {"the flag alone: two seconds later", false, 2000, 2001},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EnterStage("w01-1", 3, 2);
    g_SystemData.m_bExtraLives = 1;
    g_SystemData.m_nExtraLifeScore = 100;
    g_SaveData.m_nLives = 3;
    g_SaveData.m_nResultScore = 0;
    g_SaveData.m_nScore = 500;  // five notices of thirty frames
    s_nPresents = 0;
    s_nStarts = 0;
    static uint32_t s_ClosedAt = 0;
    // The close comes in the tenth frame of the second notice, as the window
    // thread's close path makes it.
    s_OnPresent = [postQuit = row.postQuit](int32_t presented) {
      if (presented != kExtraLifeNoticeFrames + 10) return;
      s_ClosedAt = s_Clock;
      SetStagePlayQuit();
      if (postQuit) PostThreadMessage(thPause.GetThreadId(), WM_QUIT, 0, 0);
    };
    TakeSent();
    scene_->TallyScore();
    const uint32_t after = s_Clock - s_ClosedAt;
    EXPECT_GE(after, row.least);
    EXPECT_LE(after, row.most);
    EXPECT_EQ(s_nPresents, kExtraLifeNoticeFrames + 10);
    EXPECT_EQ(s_nStarts, 2);
    EXPECT_EQ(g_SaveData.m_nLives, 5);
    EXPECT_EQ(Sounds(TakeSounds(), {15}), (std::vector<int32_t>{15, 15}));
    EXPECT_EQ(scene_->m_bQuit, 1);
    EXPECT_EQ(TakePosted(), (std::vector<cWindowCall>{{WM_CLOSE, kCloseByProgram, 0}}));

    // Closing now: no wait starts, and no later frame asks again.
    WAITDATA wait;
    wait.Set(3, 0, 30, 0);
    EXPECT_EQ(scene_->Services().PauseWait(&wait), 0);
    scene_->RunRankingWait();
    scene_->m_nPhase = kStagePlay;
    for (int32_t i = 0; i < 3; ++i) RunFrame();
    EXPECT_EQ(s_nStarts, 2);
    EXPECT_EQ(s_nPresents, kExtraLifeNoticeFrames + 10);
    EXPECT_TRUE(TakePosted().empty());
  }
}

TEST_F(SceneWaitsTest, NoWaitStartsOnceTheProgramIsClosing) {
  EnterStage("w01-1", 3, 2);
  SetStagePlayQuit();
  WAITDATA wait;
  wait.Set(1, 1, 0, 0);
  EXPECT_EQ(scene_->Services().PauseWait(&wait), 0);
  EXPECT_EQ(scene_->m_bQuit, 1);
  scene_->m_bQuit = 0;
  scene_->RunRankingWait();
  EXPECT_EQ(scene_->m_bQuit, 1);
  EXPECT_EQ(s_nStarts, 0);
  EXPECT_EQ(s_nPresents, 0);
  EXPECT_FALSE(thPause.IsHeld());
  EXPECT_FALSE(thRanking.IsHeld());
}

}  // namespace
