/*
 * Exercises the screen-effect run states. BuildScrEffectStates turns the records of
 * g_Database.m_ScrEffects into forward and reversed templates, Start copies one of them into a
 * state by effect number and mode, and each Step moves the value until it reports the end. The
 * fixture keeps the records from SetUp and restores them in TearDown, clearing both template
 * tables, so one test's Prepare does not reach the next. Prepare always writes record 1 and
 * rebuilds the tables, so every check reads index 1, and StepAsDrawn makes the frame counts those
 * of a drawn run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "records/database/database.h"
#include "records/database/runtime/effect_state.h"
#include "records/database/runtime/effect_state_tables.h"
#include "records/record/record_test_env.h"

namespace {

using Params = std::array<int32_t, 5>;

// ScrEffect record 1 of one kind, the templates built; a report log and an
// empty main-window queue to see bad numbers.
class ScrEffectStateTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    // Prepare resizes this list; the copy puts it back for later tests.
    saved_ = g_Database.m_ScrEffects;
  }
  void TearDown() override {
    g_Database.m_ScrEffects = saved_;
    g_ScrEffectStates.clear();
    g_ScrEffectStatesRev.clear();
    RecordTest::TearDown();
  }

  static void Prepare(int32_t kind, const Params& params) {
    // Two entries so that record number 1 exists; entry 0 is left as the resize made it.
    g_Database.m_ScrEffects.resize(2);
    cScrEffect& record = g_Database.m_ScrEffects.CheckedVectorAt(1);
    record.m_nKind = kind;
    for (int i = 0; i < 5; ++i) record.m_nParams[i] = params[static_cast<std::size_t>(i)];
    // The templates are built from the records, so they are rebuilt after each change.
    BuildScrEffectStates(g_ScrEffectStates, g_ScrEffectStatesRev);
  }

  // One unfrozen frame with the bounds the screen-effect drawing passes: the
  // move, the shakes and the blink run from 0 to the duration, the others
  // from P1 to P2 as the run reads them.
  static int32_t StepAsDrawn(cScrEffectState& state) {
    switch (state.Kind()) {
      case 1:
      case 2:
      case 3:
      case 8:
        return state.Step(0, state.m_nDuration, state.m_dStep);
      default:
        return state.Step(state.Param(1), state.Param(2), state.m_dStep);
    }
  }

  // Steps until the run ends; the frame count, or -1 past limit.
  static int32_t FramesToEnd(cScrEffectState& state, int32_t limit = 10000) {
    for (int32_t frame = 1; frame <= limit; ++frame) {
      // A non-zero Step ends the run; counting from 1 makes an end on the first step give 1.
      if (StepAsDrawn(state)) return frame;
    }
    return -1;
  }

  cVector<cScrEffect> saved_;
};

TEST_F(ScrEffectStateTest, SetupPreparesEachKindForwardAndReversed) {
  struct Case {
    const char* name;
    int32_t kind;
    Params params;
    int32_t reversed;
    double value, step;
    int32_t timed, work1, work2;
    Params read;  // Param(0..4)
  };
  // Time runs in sixths: the move, shakes, blink and every timed run step by 1/6, and the other
  // kinds cover the distance between P1 and P2 in P0 * 6 frames, e.g. split 640 / 60 for P0 10 and
  // zoom 640 / 120 for P0 20.
  const double sixth = 1.0 / 6;
  // A reversed template reads P1 and P2 exchanged; the move instead exchanges its P1, P2 pair with
  // P3, P4, which m_nWork1 and m_nWork2 take. Except for the move, shakes and blink, which start
  // at 0, the value starts at the P1 the template reads, as reversed lens starts at 5.
  const Case cases[] = {
      {"move", 1, {10, 1, 2, 3, 4}, 0, 0, sixth, 0, 1, 2, {10, 1, 2, 3, 4}},
      {"move reversed: the points exchanged", 1, {10, 1, 2, 3, 4}, 1, 0, sixth, 0, 3, 4, {10, 3, 4, 1, 2}},
      {"shake", 2, {10, 4, 5, 6, 7}, 0, 0, sixth, 0, 0, 0, {10, 4, 5, 6, 7}},
      {"shake reversed reads the same", 3, {10, 4, 5, 6, 7}, 1, 0, sixth, 0, 0, 0, {10, 4, 5, 6, 7}},
      {"split", 4, {10, 0, 640, 15, 0}, 0, 0, 640.0 / 60, 0, 0, 0, {10, 0, 640, 15, 0}},
      {"split reversed", 5, {10, 0, 480, 20, 0}, 1, 480, 480.0 / 60, 0, 0, 0, {10, 480, 0, 20, 0}},
      {"wave", 6, {10, 0, 640, 4, 8}, 0, 0, 640.0 / 60, 0, 0, 0, {10, 0, 640, 4, 8}},
      {"wave reversed", 7, {10, 0, 480, 4, 10}, 1, 480, 480.0 / 60, 0, 0, 0, {10, 480, 0, 4, 10}},
      {"blink", 8, {10, 10, 0, 0, 0}, 0, 0, sixth, 0, 0, 0, {10, 10, 0, 0, 0}},
      {"blink reversed keeps its interval", 8, {10, 10, 0, 0, 0}, 1, 0, sixth, 0, 0, 0, {10, 10, 0, 0, 0}},
      {"rotation", 9, {10, 0, 1440, 0, 0}, 0, 0, 24, 0, 0, 0, {10, 0, 1440, 0, 0}},
      {"circle reversed", 10, {10, 640, 0, 8, 0}, 1, 0, 640.0 / 60, 0, 0, 0, {10, 0, 640, 8, 0}},
      {"zoom", 11, {20, 640, 1280, 0, 0}, 0, 640, 640.0 / 120, 0, 0, 0, {20, 640, 1280, 0, 0}},
      {"lens reversed", 12, {10, 1500, 5, -3, 4}, 1, 5, 1495.0 / 60, 0, 0, 0, {10, 5, 1500, -3, 4}},
      {"mosaic", 13, {10, 1, 60, 0, 0}, 0, 1, 59.0 / 60, 0, 0, 0, {10, 1, 60, 0, 0}},
      {"equal ends: timed", 9, {10, 90, 90, 0, 0}, 0, 90, sixth, 1, 0, 0, {10, 90, 90, 0, 0}},
      {"equal ends reversed: timed", 13, {3, 8, 8, 0, 0}, 1, 8, sixth, 1, 0, 0, {3, 8, 8, 0, 0}},
      {"no effect", 0, {10, 1, 2, 3, 4}, 1, 0, 0, 0, 0, 0, {10, 1, 2, 3, 4}},
      {"an unknown kind is none", 14, {10, 1, 2, 3, 4}, 0, 0, 0, 0, 0, 0, {10, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.kind, c.params);
    const cScrEffectState& state = (c.reversed ? g_ScrEffectStatesRev : g_ScrEffectStates).CheckedVectorAt(1);
    EXPECT_EQ(state.m_nEffect, 1);
    EXPECT_EQ(state.m_nRecord, 1);
    EXPECT_EQ(state.m_bReversed, c.reversed);
    EXPECT_DOUBLE_EQ(state.m_dValue, c.value);
    EXPECT_DOUBLE_EQ(state.m_dStep, c.step);
    EXPECT_EQ(state.m_bTimed, c.timed);
    EXPECT_EQ(state.m_dElapsed, 0);
    EXPECT_EQ(state.m_dDisplacement, 0);
    EXPECT_EQ(state.m_nWork1, c.work1);
    EXPECT_EQ(state.m_nWork2, c.work2);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(state.Param(i), c.read[static_cast<std::size_t>(i)]) << "P" << i;
    // Indexes outside 0..4 read as 0.
    EXPECT_EQ(state.Param(5), 0);
    EXPECT_EQ(state.Param(-1), 0);
  }
}

TEST_F(ScrEffectStateTest, RunsEndWhenTheValueOrTheTimePassesTheEnd) {
  struct Case {
    const char* name;
    int32_t kind;
    Params params;
    int32_t mode, loop;
    int32_t frames;  // -1: still running after 10000
  };
  const Case cases[] = {
      {"timed, P0 1", 9, {1, 90, 90, 0, 0}, 0, 0, 7},
      {"timed, P0 10", 9, {10, 90, 90, 0, 0}, 0, 0, 61},
      // The sixths summed in double pass 100 one frame early.
      {"timed, P0 100", 9, {100, 90, 90, 0, 0}, 0, 0, 600},
      {"0 to 6 over P0 1", 9, {1, 0, 6, 0, 0}, 0, 0, 7},
      {"640 down to 0 over P0 10", 10, {10, 640, 0, 8, 0}, 0, 0, 61},
      {"1500 down to 5 over P0 10", 12, {10, 1500, 5, 0, 0}, 0, 0, 60},
      {"the move over P0 10", 1, {10, 0, 0, 640, 0}, 0, 0, 67},
      // 0 to the duration compares the truncated value: the run lasts until
      // it reaches duration + 1.
      {"a shake over P0 1", 2, {1, 4, 4, 0, 0}, 0, 0, 12},
      {"a blink over P0 1", 8, {1, 10, 0, 0, 0}, 0, 0, 12},
      {"reversed", 9, {1, 0, 6, 0, 0}, 1, 0, 7},
      {"there and back", 9, {1, 0, 6, 0, 0}, 2, 0, 14},
      {"there and back, timed", 9, {1, 6, 6, 0, 0}, 2, 0, 14},
      {"there and back, looping", 9, {1, 0, 6, 0, 0}, 2, 1, -1},
      {"looping", 1, {1, 0, 0, 10, 0}, 0, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.kind, c.params);
    cScrEffectState state;
    state.Start(1, c.mode, c.loop);
    // There and back runs the 7 frames twice, 14 in all; a looping run never ends within the
    // limit.
    EXPECT_EQ(FramesToEnd(state), c.frames);
  }
}

TEST_F(ScrEffectStateTest, ReversedRunsGoFromP2ToP1AndThereAndBackTurnsOnce) {
  // Reversed, the bounds read 60 then 0 and the value falls by 10 a frame: 0 at frame 6, -10 at
  // frame 7, which ends the run.
  Prepare(9, {1, 0, 60, 0, 0});
  cScrEffectState state;
  state.Start(1, 1, 0);
  EXPECT_EQ(state.m_bReversed, 1);
  EXPECT_EQ(state.m_dValue, 60);
  EXPECT_EQ(state.Param(1), 60);
  EXPECT_EQ(state.Param(2), 0);
  EXPECT_EQ(FramesToEnd(state), 7);
  EXPECT_LT(state.m_dValue, 0);

  // Mode 2 starts on the forward template: six steps carry the value from 0 to 60 without an end.
  state.Start(1, 2, 0);
  EXPECT_EQ(state.m_bReversed, 0);
  for (int32_t frame = 1; frame <= 6; ++frame) ASSERT_EQ(StepAsDrawn(state), 0);
  EXPECT_NEAR(state.m_dValue, 60, 1e-9);
  // The turn: the reversed template from 60 back to 0.
  EXPECT_EQ(StepAsDrawn(state), 0);
  EXPECT_EQ(state.m_bReversed, 1);
  EXPECT_EQ(state.m_dValue, 60);
  // After the turn the count starts again with 7 more frames, making the 14 of the table above.
  EXPECT_EQ(FramesToEnd(state), 7);
}

TEST_F(ScrEffectStateTest, DurationsOfZeroOrBelowEndAtTheFirstStep) {
  // Every kind with a duration of zero or below, forward and timed: the duration is held at 0, the
  // step stays finite, and the first Step ends the run without moving the value.
  for (int32_t kind = 1; kind <= 13; ++kind) {
    for (int32_t duration : {0, -5}) {
      for (int32_t start : {0, 40}) {  // 40: equal ends, a timed run
        SCOPED_TRACE(::testing::Message() << "kind " << kind << " duration " << duration << " start " << start);
        Prepare(kind, {duration, start, 40, 4, 4});
        cScrEffectState state;
        state.Start(1, 0, 0);
        EXPECT_EQ(state.m_nDuration, 0);
        EXPECT_TRUE(std::isfinite(state.m_dStep));
        const double value = state.m_dValue;
        EXPECT_EQ(FramesToEnd(state), 1);
        EXPECT_EQ(state.m_dValue, value);
        EXPECT_TRUE(std::isfinite(state.m_dDisplacement));
      }
    }
  }
}

TEST_F(ScrEffectStateTest, EffectZeroClearsAndABadNumberIsLoggedAndRunsNothing) {
  Prepare(9, {1, 0, 60, 0, 0});
  cScrEffectState state;
  // Effect 0 stops the state without a report or a close, and clears the loop flag the previous
  // Start set.
  state.Start(1, 0, 1);
  state.Start(0, 2, 1);
  EXPECT_EQ(state.m_nEffect, 0);
  EXPECT_EQ(state.m_bLoop, 0);
  EXPECT_FALSE(ClosePosted());

  state.Start(1, 0, 1);
  // Only records 0 and 1 exist, so 7 has no record: the state is left empty, a line is reported
  // and a close is posted to the main-window queue.
  state.Start(7, 0, 0);
  EXPECT_EQ(state.m_nEffect, 0);
  EXPECT_EQ(state.m_nRecord, 0);
  EXPECT_TRUE(ClosePosted());
  ASSERT_FALSE(ReportLines().empty());
  EXPECT_EQ(ReportLines().back(),
            "err V[7] ( 2 , " + std::to_string(sizeof(cScrEffectState)) + " )");
}

}  // namespace
