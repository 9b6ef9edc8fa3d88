// The end of a stage in a clear: the tally and its extra lives, the ranking
// places of the run's results, their registration, and what follows.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "app/ranking/ranking_name.h"
#include "app/run_state.h"
#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "app/scenes/stage_play/scene_stage_links.h"
#include "app/scenes/stage_play/scene_stage_play.h"
#include "core/containers/bad_index_report.h"
#include "core/log/report_log.h"
#include "core/path/numbered_file.h"
#include "core/thread/messages.h"
#include "core/thread/sound_request.h"
#include "records/options/option_data.h"
#include "records/replay/input_log.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/load_stage_file.h"
#include "records/stage/stage_globals.h"
#include "stage/objects/hero.h"
#include "stage/objects/object_lists.h"

namespace stage_end_parts {

// Lives an extra life never raises beyond.
constexpr int32_t kExtraLifeCap = 99;

int32_t HeldToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void AddTo(int32_t& total, int64_t amount) { total = HeldToInt32(static_cast<int64_t>(total) + amount); }

// An entry of a list the world map's stage number indexes; null, with the bad
// index reported (logged, the program asked to close), when it is outside.
template <class T>
T* StageEntry(cVector<T>& list, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) {
    ReportBadIndex(ContainerKind::Vector, index, static_cast<int32_t>(list.size()), static_cast<int32_t>(sizeof(T)));
    return nullptr;
  }
  return &list.CheckedVectorAt(index);
}

}  // namespace stage_end_parts

using namespace stage_end_parts;

void cSceneStagePlay::OnStageClear() {
  ::PlaySE(14);
  TallyScore();
  m_bRankEntered = 0;
  m_bRanked = 0;
  m_RankPos.assign(kRunResults, -1);
  if (g_bFreeStage == 0) {
    // Rankings take the totals of a whole run: only its last clear.
    if (g_SceneManager.m_bRanking == 0 || IsLastStage(m_nNextStage) == 0) return;
  }
  m_RankValue.assign(kRunResults, 0);
  m_RankValue.CheckedVectorAt(0) = g_SaveData.m_nResultScore;
  m_RankValue.CheckedVectorAt(1) = g_SaveData.m_nResult2;
  m_RankValue.CheckedVectorAt(2) = g_SaveData.m_nResult3;
  m_RankValue.CheckedVectorAt(3) = g_SaveData.m_nResult4;
  m_RankValue.CheckedVectorAt(4) = g_SaveData.m_nResult5;
  if (g_bFromEditor != 0) return;
  const int32_t playMode = g_SceneManager.m_nPlayMode;
  if (playMode < 0 || playMode >= static_cast<int32_t>(g_SystemData.m_ModeFlagList.size())) return;
  const cFlagList& flags = g_SystemData.m_ModeFlagList.CheckedVectorAt(playMode);
  for (int32_t i = 0; i < kRunResults; ++i) {
    const bool bTable = i < static_cast<int32_t>(flags.m_Flags.size()) && flags.m_Flags.CheckedVectorAt(i) != 0;
    const bool bStage = i < static_cast<int32_t>(g_Stage.m_ResultSwitches.size()) &&
                        g_Stage.m_ResultSwitches.CheckedVectorAt(i) != 0;
    if (!bTable || !bStage) continue;
    m_RankPos.CheckedVectorAt(i) = RunRankingPlace(i, m_RankValue.CheckedVectorAt(i));
    if (m_RankPos.CheckedVectorAt(i) != -1) m_bRanked = 1;
  }
}

void cSceneStagePlay::TallyScore() {
  const int32_t old = g_SaveData.m_nResultScore;
  AddTo(g_SaveData.m_nResultScore, g_SaveData.m_nScore);
  if (m_bNoTimeLimit == 0) AddTo(g_SaveData.m_nResult2, m_nRemainTime);
  AddTo(g_SaveData.m_nResult3, m_nPlayTime);
  if (!g_Heroes.empty()) {
    AddTo(g_SaveData.m_nResult4, g_Heroes.front().m_nHp);
    AddTo(g_SaveData.m_nResult5, g_Heroes.front().m_nSp);
  }
  const int32_t perLife = g_SystemData.m_nExtraLifeScore;
  if (g_SaveData.m_nLives == kInfiniteLives || g_SystemData.m_bExtraLives == 0 || perLife <= 0) return;
  const int64_t count = std::min<int64_t>(g_SaveData.m_nResultScore / perLife - old / perLife, kMaxExtraLifeNotices);
  for (int64_t i = 0; i < count; ++i) {
    if (g_SaveData.m_nLives < kExtraLifeCap) ++g_SaveData.m_nLives;
    ::PlaySE(15);
    // The icon rising over the hero while the game stands still.
    cMessageSetup notice;
    notice.m_nKind = 3;
    notice.m_nPosMode = 4;
    notice.m_nStay = 1;
    notice.m_nDurationMode = 2;
    notice.m_nDurationFrames = kExtraLifeNoticeFrames;
    notice.m_nCountWhileFrozen = 1;
    notice.m_nCharaId = g_Heroes.empty() ? 0 : g_Heroes.front().m_nId;
    const int32_t handle = m_Presentation.ShowMessage(notice, ScreenEnv());
    m_Wait.Set(4, 0, kExtraLifeNoticeFrames, 0);
    RunPauseWait();
    m_Presentation.RemoveMessage(handle);
    if (m_bQuit != 0) {
      // The scene's one close: a play frame after this one asks nothing more.
      m_Services.RequestClose();
      return;
    }
  }
}

int32_t cSceneStagePlay::NextStageExists(std::string& name, int32_t n) {
  name.clear();
  if (g_SaveData.m_bMultiPart == 0 || n == 0) return 0;
  std::string candidate;
  if (!m_strNextStage.empty()) {
    candidate = m_strNextStage.substr(0, m_strNextStage.size() - 1) + ".stg4";
  } else {
    const std::string& file = g_SaveData.m_strStageFile;
    const std::string stem = file.empty() ? file : file.substr(0, file.size() - 1);
    candidate = stem + "-" + std::to_string(n) + ".stg4";
  }
  std::string found;
  if (FindNewestNumberedStr(found, candidate, "stg4") == 0) return 0;
  name = found;
  return 1;
}

int32_t cSceneStagePlay::IsLastStage(int32_t n) {
  std::string name;
  return NextStageExists(name, n) == 0 ? 1 : 0;
}

void cSceneStagePlay::EnterRanking() {
  if (g_SceneManager.m_bRanking == 0 || m_bRanked == 0 || m_bRankEntered != 0) return;
  const int32_t entryMode = g_OptionData.m_nRankingEntryMode;
  if (entryMode == 1 || entryMode == 3) {
    // The options' fixed name registers without touching the player's own
    // name, which stays the default of the next typed entry. No dialog cuts
    // it, and a stored name can be longer than a ranking shows.
    m_strRankName = FitRankingName(g_OptionData.m_strRankingName);
  } else {
    // Cut before the dialog: a dialog closed unread leaves it as it was.
    m_strRankName = FitRankingName(g_SaveData.m_strRankName);
    AskRankingName(m_strRankName);
    g_SaveData.m_strRankName = m_strRankName;
  }
  ::PlaySE(16);
  for (int32_t i = 0; i < kRunResults; ++i) {
    if (m_RankPos.CheckedVectorAt(i) != -1) InsertRunRanking(i, m_strRankName, m_RankValue.CheckedVectorAt(i));
  }
  SaveRunRanking();
  m_bRankEntered = 1;
  RunRankingWait();
}

int32_t cSceneStagePlay::FinishStage() {
  if (g_Stage.m_bStoreHeroStatus != 0) {
    for (std::size_t i = 0; i < g_Heroes.size(); ++i) {
      const cHero& hero = g_Heroes.CheckedVectorAt(static_cast<int32_t>(i));
      cHeroStatus status;
      status.nHp = hero.m_nHp;
      status.nSp = hero.m_nSp;
      status.nEffect = hero.m_CharaEffect.m_nEffect;
      status.nEffectMode = static_cast<int8_t>(hero.m_CharaEffect.m_nMode);
      status.bEffectLoop = static_cast<int8_t>(hero.m_CharaEffect.m_bLoop);
      status.nTimeLeft = m_nRemainTime;
      status.nLives = g_SaveData.m_nLives;
      status.nBgm = g_SaveData.m_nBgmPlaying;
      g_SaveData.StoreHeroStatus(static_cast<int32_t>(i), hero.m_Def, status);
    }
  }
  const int32_t saved = g_SaveData.m_nStageNumber;
  // The next stage of a numbered run, loaded while this one is on the screen.
  auto loadNext = [this]() {
    if (g_SaveData.m_bMultiPart == 0 || m_nNextStage == 0) return false;
    g_SaveData.m_nStageNumber = m_nNextStage;
    std::string name;
    if (NextStageExists(name, m_nNextStage) == 0) return false;
    if (LoadStageFileStatus(name, 1, &g_StageInitial, &g_HeroDef) != eStageFileLoad::Loaded) return false;
    g_InputLog.Clear();
    g_InputLogPrev.Clear();
    return true;
  };
  switch (g_SceneManager.m_nGameMode) {
    case 0:
    case 1: {
      if (loadNext()) return kSceneStagePlay;
      // A stage number the world map's data does not hold clears nothing.
      if (int32_t* progress = StageEntry(g_SaveData.m_MapFlags, g_SaveData.m_nStage)) *progress = 1;
      g_SaveData.RecordStageClear(g_SaveData.m_strStageFile, g_SaveData.m_strStageBase, g_SaveData.m_bUseKey,
                                  g_SaveData.m_nKey1, g_SaveData.m_nKey2, g_SaveData.m_nResultScore);
      const int32_t after = g_SaveData.m_lpMapStage != nullptr ? g_SaveData.m_lpMapStage->m_nAfterClear : 0;
      if (after == kAfterClearTitle) {
        g_MenuCursor.lpCur->nRow = g_SceneManager.m_nGameMode;
        // The world map saves a story's progress; a clear that goes to the
        // title never reaches it, so it is saved here.
        if (g_SaveData.m_bAutoSave != 0 && g_SaveData.m_nSlot >= 0 && g_SaveData.SaveSlot(g_SaveData.m_nSlot) == 0) {
          ReportLog("The story's clear could not be saved to slot %d\n", g_SaveData.m_nSlot + 1);
        }
        return kSceneTitle;
      }
      if (after == kAfterClearNextRound) g_SaveData.NewGame();
      g_SaveData.m_nStageNumber = saved;
      return kSceneWorldMap;
    }
    case 2: {
      if (loadNext()) return kSceneStagePlay;
      if (cStageResult* result = StageEntry(g_SaveData.m_StageProgress, g_SaveData.m_nStage - 1)) {
        result->m_bCleared = 1;
        if (g_SaveData.m_nResultScore > result->m_nBestScore) {
          AddTo(g_SaveData.m_nTotalScore, static_cast<int64_t>(g_SaveData.m_nResultScore) - result->m_nBestScore);
          result->m_nBestScore = g_SaveData.m_nResultScore;
        }
        if (g_SaveData.m_nChallengeReached <= g_SaveData.m_nStage) {
          g_SaveData.m_nChallengeReached =
              std::min(g_SaveData.m_nStage + 1, g_SaveData.Settings().m_nChallengeStages);
        }
      }
      if (g_SaveData.SaveChallenge() == 0) ReportLog("The challenge results could not be saved\n");
      g_SaveData.m_nStageNumber = saved;
      return kSceneStageSelect;
    }
    case 3:
      if (g_SaveData.m_bMultiPart != 0 && g_bFreeStage == 0) {
        if (loadNext()) return kSceneStagePlay;
        g_SaveData.m_nStageNumber = saved;
        return kSceneTitle;
      }
      g_SaveData.m_bNextStart = 0;
      return kSceneStagePlay;
    case 4:
      g_SaveData.RestoreOnRetry(1, g_SceneManager.m_nPlayMode, g_bFreeStage);
      return kSceneStagePlay;
    default:
      return kSceneStageSelect;
  }
}
