// A gauge shown when the game stands still stays on the screen: a game
// wait's frames, the pause menu with the stage shown and the clear banner
// draw the HP and SP gauges of the charas hit just before. The game wait's
// frozen pass counts the gauges' shown frames once, as a drawn frame does;
// the scene's own frozen frames count nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "core/globals/worker_threads.h"
#include "platform/dd/frame_handoff.h"
#include "platform/input/key_state_table.h"
#include "platform/input/virtual_keys.h"
#include "records/script/cmd_kind_table.h"
#include "records/settings/system_data.h"
#include "stage/objects/chara.h"
#include "stage/objects/hero.h"
#include "stage/objects/object_lists.h"
#include "stage/script/flow_cmd_executors.h"
#include "tests/app/scenes/stage_play/stage_scene_fixture.h"
#include "tools/sample/data/sample_commands.h"

namespace {

constexpr int32_t kShownFrames = 120;  // a gauge after a change
constexpr int32_t kWaitTenths = 3;     // 18 frames
constexpr int32_t kWaitFrames = 18;
constexpr int32_t kCellDots = 32;
constexpr int32_t kMarginCells = 10;   // stage cell 0 is grid cell 10

struct cGaugeSeen {
  int32_t nCharaId = 0;
  int32_t nKind = 0;
  int32_t nFrames = 0;
  bool operator==(const cGaugeSeen&) const = default;
};

void PrintTo(const cGaugeSeen& g, std::ostream* os) {
  *os << "{chara " << g.nCharaId << (g.nKind == kDrawHpGauge ? " HP " : " SP ") << g.nFrames << "}";
}

std::vector<cGaugeSeen> GaugesOf(const cCharaDrawList& draw) {
  std::vector<cGaugeSeen> seen;
  for (const CHARADRAW& entry : draw.Entries) {
    if (entry.nKind == kDrawHpGauge || entry.nKind == kDrawSpGauge) {
      seen.push_back({entry.nCharaId, entry.nKind, entry.Gauge.nFrames});
    }
  }
  return seen;
}

class SceneFrozenGaugesTest : public StageSceneTest {
 protected:
  void SetUp() override {
    StageSceneTest::SetUp();
    s_lpScene = nullptr;
    s_WaitFrames.clear();
  }

  void TearDown() override {
    g_FrameHandoff.SetPostHook(nullptr);
    s_lpScene = nullptr;
    KeyStates().ClearAll();
    StageSceneTest::TearDown();
  }

  // The meadow in play for a few frames, its first chara brought into view
  // four cells before the hero; the stage shown under the pause menu.
  void EnterPlay() {
    EnterStage("w01-1", 3, 2);
    g_SystemData.m_bPauseHideStage = 0;
    while (scene_->m_nPhase != kStagePlay) RunFrame();
    const cHero& hero = g_Heroes.front();
    const int32_t column = static_cast<int32_t>(hero.m_dX) / kCellDots - kMarginCells;
    const int32_t row = static_cast<int32_t>(hero.m_dY) / kCellDots - kMarginCells;
    ASSERT_FALSE(g_CharaList.empty());
    g_CharaList.front().SetBlockPosition(column + 4, row, 1);
    for (int32_t i = 0; i < 5; ++i) RunFrame();
  }

  // The hero loses HP and SP, the chara in view HP: their gauges start, not
  // yet drawn.
  cChara& HitHeroAndChara() {
    cHero& hero = g_Heroes.front();
    hero.m_Def.m_nMaxSp = 10;
    hero.m_nSp = 10;
    hero.ChangeHp(-1, 0, 1);
    hero.ChangeSp(-1, 1);
    cChara& chara = g_CharaList.front();
    EXPECT_NE(chara.m_bOnScreen, 0);
    chara.m_Def.m_nMaxHp = std::max(chara.m_Def.m_nMaxHp, 2);
    chara.m_nHp = std::max(chara.m_nHp, 2);
    chara.ChangeHp(-1, 0, 1);
    return chara;
  }

  std::vector<cGaugeSeen> Expected(const cChara& chara, int32_t frames) const {
    const int32_t hero = g_Heroes.front().m_nId;
    return {{chara.m_nId, kDrawHpGauge, frames}, {hero, kDrawHpGauge, frames}, {hero, kDrawSpGauge, frames}};
  }

  // The pause thread's frames: what each drew from.
  static void OnPresent(uint64_t) {
    if (s_lpScene != nullptr) s_WaitFrames.push_back(GaugesOf(s_lpScene->DrawSource()));
  }

  inline static const cSceneStagePlay* s_lpScene = nullptr;
  inline static std::vector<std::vector<cGaugeSeen>> s_WaitFrames;
};

// Draw lists hold the charas in list order, the hero after them.
std::vector<cGaugeSeen> Sorted(std::vector<cGaugeSeen> seen) {
  std::sort(seen.begin(), seen.end(), [](const cGaugeSeen& a, const cGaugeSeen& b) {
    return a.nCharaId != b.nCharaId ? a.nCharaId > b.nCharaId : a.nKind < b.nKind;
  });
  return seen;
}

TEST_F(SceneFrozenGaugesTest, AGameWaitRightAfterAHitShowsTheGaugesInEveryFrame) {
  EnterPlay();
  cChara& chara = HitHeroAndChara();
  s_lpScene = scene_.get();
  g_FrameHandoff.SetPostHook(&SceneFrozenGaugesTest::OnPresent);
  cFlowCmd wait = CommandOf(kCmdSetFlow, kFlowCmdGameWait, {kWaitTenths});
  ExecGameWait(&chara, &wait);
  g_FrameHandoff.SetPostHook(nullptr);

  ASSERT_EQ(static_cast<int32_t>(s_WaitFrames.size()), kWaitFrames);
  for (const std::vector<cGaugeSeen>& frame : s_WaitFrames) {
    EXPECT_EQ(Sorted(frame), Sorted(Expected(chara, kShownFrames)));
  }
  // The wait's frozen pass drew them once; its frames counted nothing.
  EXPECT_EQ(chara.m_HpGauge.nFrames, kShownFrames - 1);
  EXPECT_EQ(g_Heroes.front().m_HpGauge.nFrames, kShownFrames - 1);
  EXPECT_EQ(g_Heroes.front().m_SpGauge.nFrames, kShownFrames - 1);
}

TEST_F(SceneFrozenGaugesTest, ThePauseMenuAndTheClearBannerShowTheGaugesAsTheyStand) {
  EnterPlay();
  cChara& chara = HitHeroAndChara();
  const int32_t id = chara.m_nId;
  RunFrame();  // the hit is drawn: one shown frame counted
  ASSERT_EQ(chara.m_HpGauge.nFrames, kShownFrames - 1);

  KeyStates().SetDown(VK_SPACE, true);
  RunFrame();
  KeyStates().SetDown(VK_SPACE, false);
  ASSERT_EQ(scene_->m_nPhase, kStagePause);
  for (int32_t i = 0; i < 10; ++i) RunFrame();
  ASSERT_EQ(scene_->m_nPhase, kStagePause);
  EXPECT_EQ(Sorted(GaugesOf(scene_->DrawSource())), Sorted(Expected(chara, kShownFrames - 1)));
  EXPECT_EQ(chara.m_HpGauge.nFrames, kShownFrames - 1) << "the menu counts nothing";

  // Back in play, the stage is cleared in the next frame: the clear banner
  // stands over the gauges as the last play frame left them.
  scene_->m_nPhase = kStagePlay;
  scene_->m_nStep = 0;
  RunFrame();
  ASSERT_EQ(chara.m_HpGauge.nFrames, kShownFrames - 2);
  scene_->m_nStageClear = 1;
  RunFrame();
  ASSERT_EQ(scene_->m_nPhase, kStageResult);
  for (int32_t i = 0; i < 10; ++i) RunFrame();
  ASSERT_EQ(scene_->m_nPhase, kStageResult);
  const cChara* lpChara = static_cast<const cChara*>(scene_->FindCharaById(id));
  ASSERT_NE(lpChara, nullptr);
  EXPECT_EQ(Sorted(GaugesOf(scene_->DrawSource())), Sorted(Expected(*lpChara, kShownFrames - 2)));
}

}  // namespace
