/*
 * Tests how a cChara turns its animation players, effect timers, death timer, HP gauge, graphic
 * offsets and carried item hint into what gets drawn, and what each step records in a
 * cCharaDrawList. The fixture gives chara_ a looping base table of pattern 1, so a step with no
 * drawable player returns 1. Effect tests write record 1 into g_Database, build the shared state
 * tables from it and start it on chara_. TearDown empties those global tables so no test sees
 * another's templates.
 */
#include <gtest/gtest.h>

#include "chara_world.h"
#include "records/database/runtime/effect_state_tables.h"
#include "records/settings/system_data.h"
#include "stage/objects/chara_base.h"
#include "stage/objects/chara_draw_list.h"
#include "stage/objects/state_digest.h"

namespace {

// The first value of each table is the pattern the tests expect StepAnimation to return while that
// table plays: 7, 8 or 9 looping, 6 for the table that ends, 1 for the base.
constexpr int32_t kLoop7[] = {7, 100, 0, kAnimeStepLoop, 0, 0};
constexpr int32_t kLoop8[] = {8, 100, 0, kAnimeStepLoop, 0, 0};
constexpr int32_t kLoop9[] = {9, 100, 0, kAnimeStepLoop, 0, 0};
constexpr int32_t kEnds[] = {6, 2, 0, kAnimeStepEnd, 0, 0};  // 6 once, then the end
constexpr int32_t kBase[] = {1, 100, 0, kAnimeStepLoop, 0, 0};
// Each list ends with nullptr.
constexpr const int32_t* kTables7[] = {kLoop7, nullptr};
constexpr const int32_t* kTables8[] = {kLoop8, nullptr};
constexpr const int32_t* kTables9[] = {kLoop9, nullptr};
constexpr const int32_t* kTablesEnds[] = {kEnds, nullptr};
constexpr const int32_t* kTablesBase[] = {kBase, nullptr};

// The owner key groups players for PauseAnimePlayers, ResumeAnimePlayers and EndAnimePlayers.
// Timed players are ranked by counter.
ANIMEPLAYER Player(const int32_t* const* tables, int32_t owner, int32_t timed = 0, int32_t counter = 0) {
  ANIMEPLAYER player;
  player.Anime.Build(tables);
  player.Anime.SetSequence(0, 1);
  player.nOwnerKey = owner;
  player.bTimed = timed;
  player.nCounter = counter;
  return player;
}

class CharaPresentationTest : public CharaWorld {
 protected:
  void SetUp() override {
    CharaWorld::SetUp();
    chara_.m_Anime.Build(kTablesBase);
    chara_.m_Anime.SetSequence(0, 1);
  }

  void TearDown() override {
    g_CharaEffectStates.clear();
    g_CharaEffectStatesRev.clear();
    CharaWorld::TearDown();
  }

  // Record 1 of kind with P0..P2, its templates built, started on chara_.
  void StartEffect(int32_t kind, int32_t duration, int32_t p1, int32_t p2 = 0) {
    // Resizing to 2 makes index 1 exist. Index 0 stays a default record, since effect 0 means no
    // effect.
    g_Database.m_CharaEffects.resize(2);
    cCharaEffect& record = g_Database.m_CharaEffects.CheckedVectorAt(1);
    record.m_nKind = kind;
    record.m_nParams[0] = duration;
    record.m_nParams[1] = p1;
    record.m_nParams[2] = p2;
    // Must come after the record is filled, so the templates are built from these parameters.
    // Start then uses record 1.
    BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesRev);
    chara_.m_CharaEffect.Start(1, 0, 0);
  }

  cChara chara_;
};

TEST_F(CharaPresentationTest, ThePlayerDrawnIsChosenByPositionPauseAndCounter) {
  struct Case {
    const char* name;
    std::vector<ANIMEPLAYER> players;
    int32_t pattern;
  };
  ANIMEPLAYER paused = Player(kTables7, 1);
  paused.bPaused = 1;
  const Case cases[] = {
      {"no player: the base pattern", {}, 1},
      {"two untimed: the front one", {Player(kTables7, 1), Player(kTables8, 2)}, 7},
      {"a paused player is never drawn", {paused, Player(kTables8, 2)}, 8},
      {"only paused: the base pattern", {paused}, 1},
      {"timed: the lowest counter", {Player(kTables7, 1, 1, 5), Player(kTables8, 2, 1, 3)}, 8},
      {"timed before untimed wins", {Player(kTables9, 1, 1, 50), Player(kTables7, 2)}, 9},
  };
  // StepAnimation(1) is a paused step. The choice of player still holds, so each case is checked
  // without advancing any table.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chara_.m_AnimePlayers.assign(c.players.begin(), c.players.end());
    EXPECT_EQ(chara_.StepAnimation(1), c.pattern);
  }
}

TEST_F(CharaPresentationTest, AnEndedPlayerIsRemovedInThatStep) {
  chara_.m_AnimePlayers.push_back(Player(kTablesEnds, 1));
  chara_.m_AnimePlayers.push_back(Player(kTables8, 2));
  // The first step counts nCounter down from 0 to -1 and shows the front player's pattern 6.
  EXPECT_EQ(chara_.StepAnimation(0), 6);
  EXPECT_EQ(chara_.m_AnimePlayers.front().nCounter, -1);
  // On this step the first player reaches its end. It is removed and the next player's 8 is
  // returned in the same step, with no frame of the base pattern.
  EXPECT_EQ(chara_.StepAnimation(0), 8);  // the first reached its end
  EXPECT_EQ(chara_.m_AnimePlayers.size(), 1U);
  EXPECT_EQ(chara_.StepAnimation(1), 8);  // paused: nothing steps
  // The remaining player took two unpaused steps (-1, -2). The paused third step left its counter
  // alone.
  EXPECT_EQ(chara_.m_AnimePlayers.front().nCounter, -2);
}

TEST_F(CharaPresentationTest, PausingRemovesPlayersWithNothingLeftAndResumeRestarts) {
  ANIMEPLAYER ran = Player(kTables7, 4, 0, -1);    // has run: counter + extra - 1 < 0
  ANIMEPLAYER fresh = Player(kTables8, 4, 0, 0);   // 0 + 0 - 1 < 0 too
  ANIMEPLAYER extra = Player(kTables9, 4, 0, -1);  // -1 + 2 - 1 = 0: kept
  extra.nExtra = 2;
  ANIMEPLAYER other = Player(kTables7, 5, 0, -3);
  chara_.m_AnimePlayers.assign({ran, fresh, extra, other});
  // Only players with owner 4 are affected. Of those, the ones whose counter + extra - 1 is below
  // 0 are removed, and the rest are paused. The owner-5 player stays unpaused.
  chara_.PauseAnimePlayers(4);
  ASSERT_EQ(chara_.m_AnimePlayers.size(), 2U);
  EXPECT_EQ(chara_.m_AnimePlayers.front().bPaused, 1);
  EXPECT_EQ(chara_.m_AnimePlayers.back().bPaused, 0);
  chara_.ResumeAnimePlayers(4);
  EXPECT_EQ(chara_.m_AnimePlayers.front().bPaused, 0);
  // Every owner-4 player goes, paused or not, which leaves only the owner-5 one.
  chara_.EndAnimePlayers(4);
  ASSERT_EQ(chara_.m_AnimePlayers.size(), 1U);
  EXPECT_EQ(chara_.m_AnimePlayers.front().nOwnerKey, 5);
}

TEST_F(CharaPresentationTest, BlinkWithIntervalZeroFlipsEveryFrameTranslucentLikewise) {
  // Kinds 6 and 14 share the toggle in m_nCounter2. With interval 0 it flips on each step,
  // starting from 0.
  for (int32_t kind : {6, 14}) {
    SCOPED_TRACE(kind);
    StartEffect(kind, 10, 0);
    std::vector<int32_t> toggles;
    for (int32_t frame = 0; frame < 4; ++frame) {
      chara_.StepCharaEffect(0);
      toggles.push_back(chara_.m_CharaEffect.m_nCounter2);
    }
    EXPECT_EQ(toggles, (std::vector<int32_t>{1, 0, 1, 0}));
  }
  StartEffect(6, 10, 2);  // interval 2: the toggle flips every other frame, also while paused
  chara_.StepCharaEffect(0);
  chara_.StepCharaEffect(0);
  // After three steps, the last one paused, m_nCounter1 has reached the interval of 2 and wrapped
  // to 0, and the toggle has flipped once.
  chara_.StepCharaEffect(1);
  EXPECT_EQ(chara_.m_CharaEffect.m_nCounter2, 1);
  EXPECT_EQ(chara_.m_CharaEffect.m_nCounter1, 0);
}

TEST_F(CharaPresentationTest, AHiddenCharasEffectEndsOnTime) {
  StartEffect(11, 1, 32, 68);  // 6 frames, ends at the 7th step
  // The chara is transparent, yet StepDrawnChara still runs its effect timer, so the effect ends
  // after the same number of steps as a visible one.
  chara_.m_bTransparentNow = 1;
  for (int32_t frame = 1; frame <= 6; ++frame) chara_.StepDrawnChara(0);
  EXPECT_EQ(chara_.m_CharaEffect.m_nEffect, 1);
  chara_.StepDrawnChara(0);
  EXPECT_EQ(chara_.m_CharaEffect.m_nEffect, 0);
}

TEST_F(CharaPresentationTest, DeathPresentationLength) {
  play_.m_nTargetFps = 60;
  cChara computer;
  computer.m_nControl = 1;
  // A computer chara with no death effect finishes on its first step.
  EXPECT_EQ(computer.StepDeathEffect(0), 1);

  cChara hero;
  hero.m_nControl = 0;
  int32_t frames = 0;
  // For the hero, only unpaused calls advance the death timer. At a target of 60 fps it reports
  // done on the 61st unpaused call. The 1000 cap stops a hung timer from looping forever.
  while (!hero.StepDeathEffect(0) && frames < 1000) {
    ++frames;
    EXPECT_EQ(hero.StepDeathEffect(1), 0);  // a paused frame does not count
  }
  EXPECT_EQ(frames + 1, 61);

  StartEffect(11, 1, 32, 68);
  chara_.m_nControl = 1;
  // A computer chara with effect 11 running waits for that effect: 6 unfinished steps, then done
  // on the 7th, with the effect cleared.
  for (int32_t frame = 1; frame <= 6; ++frame) EXPECT_EQ(chara_.StepDeathEffect(0), 0);
  EXPECT_EQ(chara_.StepDeathEffect(0), 1);
  EXPECT_EQ(chara_.m_CharaEffect.m_nEffect, 0);
}

TEST_F(CharaPresentationTest, GaugeShowsTheChangeForItsFirstSixtyFrames) {
  chara_.m_Def.m_nMaxHp = 100;
  chara_.m_nHp = 100;
  // HP goes from 100 to 40. On a 50-unit gauge that is 30 units lost, shrunk by half a unit per
  // step, so it reaches 0 after 60 steps.
  chara_.ChangeHp(-60, 0, 1);  // 30 fiftieths lost, half a fiftieth a frame
  for (int32_t frame = 1; frame <= 60; ++frame) chara_.StepGauge(chara_.m_HpGauge);
  EXPECT_EQ(chara_.m_HpGauge.nFrames, 60);
  EXPECT_DOUBLE_EQ(chara_.m_HpGauge.dChange, 0);  // shrunk away in 60 steps
  chara_.StepGauge(chara_.m_HpGauge);
  // A further step keeps the change at 0 rather than taking it below 0.
  EXPECT_EQ(chara_.m_HpGauge.dChange, 0);
  for (int32_t frame = 0; frame < 100; ++frame) chara_.StepGauge(chara_.m_HpGauge);
  // The draw list test sees nFrames at 120 before the first step. Counting down one per step gives
  // 60 after 60 steps here, and 0 after these 161 steps.
  EXPECT_EQ(chara_.m_HpGauge.nFrames, 0);
}

// Offsets 4 (invincible), 8 (block chara), 16 (flying) move cell 3 along
// graphic 100's row; the graphic number stays. The tint needs the project's
// switch and a group the table holds.
TEST_F(CharaPresentationTest, GraphicCellAddsTheStateOffsetsAndChoosesTheTint) {
  cAnimeSet set;
  set.m_nPatternAdd1 = 4;
  set.m_nPatternAdd2 = 8;
  set.m_nPatternAdd3 = 16;
  // Set 0 holds the three offsets. Each enabled state adds its offset to cell 3, for example all
  // three: 3 + 4 + 8 + 16 = 31. Any nonzero fly value, 1 or 2, counts.
  g_Database.m_AnimeSets.assign({set});
  struct Case {
    const char* name;
    int8_t fly, block, invincible, look;
    int32_t tintSwitch;
    int32_t cell, tint;
  } const cases[] = {
      {"plain", 0, 0, 0, 3, 1, 3, 0},
      {"flying", 2, 0, 0, 0, 0, 19, 0},
      {"block chara", 0, 1, 0, 0, 0, 11, 0},
      {"invincible, tinted", 0, 0, 2, 3, 1, 7, 3},
      {"all three", 1, 1, 1, 9, 1, 31, 9},
      {"tint switch off", 0, 0, 1, 3, 0, 7, 0},
      {"group 0: no tint", 0, 0, 1, 0, 1, 7, 0},
      {"group past the table", 0, 0, 1, 10, 1, 7, 0},
      {"negative group", 0, 0, 1, -1, 1, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chara_.m_Def.m_nGraphic = 100;
    chara_.m_Def.m_nGraphicCell = 3;
    chara_.m_Def.m_nFly = c.fly;
    chara_.m_Def.m_bBlockChara = c.block;
    chara_.m_Def.m_nInvincible = c.invincible;
    chara_.m_Def.m_nInvincibleLook = c.look;
    // The tint equals the invincible look group only with this switch on, the chara invincible and
    // the group between 1 and 9. Otherwise it is 0.
    g_SystemData.m_bSwitch287 = c.tintSwitch;
    int32_t tint = -1;
    EXPECT_EQ(chara_.GetGraphicCell(&tint), c.cell);
    EXPECT_EQ(tint, c.tint);
  }
  // No case caused an out-of-range read to be reported.
  EXPECT_EQ(TakeCloseRequests(), 0);
}

// Effect 0 (a definition without an effect) needs no template: starting it
// leaves no effect running and reports nothing, even with no templates built.
TEST_F(CharaPresentationTest, StartingEffectZeroRunsNone) {
  StartEffect(11, 1, 32, 68);
  // Emptying the templates after a real start shows that Start(0, ...) neither needs them nor
  // leaves the earlier effect running.
  g_CharaEffectStates.clear();
  g_CharaEffectStatesRev.clear();
  chara_.m_CharaEffect.Start(0, 1, 1);
  EXPECT_EQ(chara_.m_CharaEffect.m_nEffect, 0);
  EXPECT_EQ(chara_.m_CharaEffect.m_nMode, 0);
  EXPECT_EQ(TakeCloseRequests(), 0);
}

TEST_F(CharaPresentationTest, TheDrawListKeepsWhatTheDrawingSawBeforeTheStep) {
  g_Database.m_AnimeSets.assign({cAnimeSet()});
  StartEffect(6, 10, 0);  // blink: the toggle flips at every step
  chara_.m_nId = 7;
  chara_.m_Def.m_nMarkShow = 1;
  chara_.m_Def.m_nMark = 16;
  chara_.m_Def.m_nMaxHp = 100;
  chara_.m_nHp = 100;
  // HP drops from 100 to 90, the value the gauge entry carries.
  chara_.ChangeHp(-10, 0, 1);
  cCharaDrawList draw;
  const int32_t pattern = chara_.StepDrawnChara(0, &draw);
  chara_.StepGauge(chara_.m_HpGauge, &draw);
  ASSERT_EQ(draw.Entries.VectorSize(), 2);
  const CHARADRAW& body = draw.Entries.CheckedVectorAt(0);
  EXPECT_EQ(body.nKind, kDrawLivingChara);
  EXPECT_EQ(body.nCharaId, 7);
  EXPECT_EQ(body.nPattern, pattern);
  EXPECT_EQ(body.nEffectKind, 6);
  // The entry holds the toggle from before this step's flip, so drawing shows the state the step
  // started from.
  EXPECT_EQ(body.nEffectToggle, 0);  // the state has flipped to 1 since
  EXPECT_EQ(chara_.m_CharaEffect.m_nCounter2, 1);
  EXPECT_EQ(body.nMark, 16);
  const CHARADRAW& gauge = draw.Entries.CheckedVectorAt(1);
  EXPECT_EQ(gauge.nKind, kDrawHpGauge);
  EXPECT_EQ(gauge.Gauge.nFrames, 120);
  EXPECT_EQ(gauge.nValue, 90);

  chara_.m_bDead = 1;
  // A dead chara whose death effect is still running is listed as dead with pattern 0.
  chara_.StepDeathEffect(0, &draw);
  EXPECT_EQ(draw.Entries.back().nKind, kDrawDeadChara);
  EXPECT_EQ(draw.Entries.back().nPattern, 0);
  chara_.m_CharaEffect.Clear();  // without a death effect the dead are not shown
  chara_.StepDeathEffect(0, &draw);
  // Once the effect is cleared, no dead entry is added, so the list keeps its 3 entries.
  EXPECT_EQ(draw.Entries.VectorSize(), 3);
}

// The carried item's icon shows during frames 64..95 of every 96, centred
// above the chara; not for a hidden item or a transparent chara.
TEST_F(CharaPresentationTest, CarriedItemHintBlinksAboveTheChara) {
  chara_.m_Item.m_bCarried = 1;
  chara_.m_Item.m_nGraphicW = chara_.m_Item.m_nGraphicH = 32;
  chara_.m_bOnScreen = 1;
  chara_.m_nGraphicW = 32;
  chara_.m_rcScreen = {100, 200, 131, 231};
  cCharaDrawList draw;
  std::vector<int32_t> starts;  // frames on which the icon appears
  bool wasShown = false;
  // 192 frames cover two 96-frame cycles. The icon first appears at frames 64 and 160, for 32
  // frames each, giving 64 entries.
  for (int32_t frame = 1; frame <= 192; ++frame) {
    const int32_t before = draw.Entries.VectorSize();
    chara_.StepCarriedItemHint(&draw);
    const bool isShown = draw.Entries.VectorSize() > before;
    if (isShown && !wasShown) starts.push_back(frame);
    wasShown = isShown;
  }
  EXPECT_EQ(draw.Entries.VectorSize(), 64);  // 32 frames of each 96
  EXPECT_EQ(starts, (std::vector<int32_t>{64, 160}));
  const CHARADRAW& icon = draw.Entries.back();
  EXPECT_EQ(icon.nKind, kDrawItemHint);
  // The chara is 32 wide at left 100, so its centre is 116. The icon sits 8 left of that and 16
  // above the chara's top at 200.
  EXPECT_EQ(icon.rcScreen.left, 100 + 16 - 8);
  EXPECT_EQ(icon.rcScreen.top, 200 - 16);

  // Each pass sets exactly one blocker: a transparent chara with a visible item, then a hidden
  // item on a visible chara. Either alone stops m_nHintFrames from advancing.
  for (int32_t hidden : {0, 1}) {
    chara_.m_Item.m_Def.m_bHidden = static_cast<int8_t>(hidden);
    chara_.m_bTransparentNow = 1 - hidden;
    const int32_t frames = chara_.m_nHintFrames;
    chara_.StepCarriedItemHint(&draw);
    EXPECT_EQ(chara_.m_nHintFrames, frames);
  }
}

}  // namespace
