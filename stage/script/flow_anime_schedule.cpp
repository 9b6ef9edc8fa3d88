#include "stage/script/flow_anime_schedule.h"

#include <algorithm>

#include "records/database/database.h"
#include "records/database/runtime/anime_steps.h"
#include "records/script/cmd_kind_table.h"
#include "records/stage/stage_globals.h"
#include "stage/objects/chara_base.h"
#include "stage/script/script_math.h"

namespace flow_anime_schedule {

constexpr int64_t kFramesPerTenth = 6;

bool HasOwnAnime(const cFlowCmd& cmd) {
  if (cmd.m_nAnime == 0) return false;
  const cEdMove* move = cmd.m_Move.get();
  return move == nullptr || move->m_nAnimeMode == kMoveAnimeOther;
}

// Tenths of the anime's frames before its first hold frame.
int64_t LeadInTenths(int32_t anime) {
  if (anime < 0 || anime >= g_Database.m_Animes.VectorSize()) return 0;
  int64_t tenths = 0;
  for (const cAnimeFrame& frame : g_Database.m_Animes.CheckedVectorAt(anime).m_Frames) {
    if (frame.m_bHold) break;
    tenths += frame.m_nDuration;
  }
  return tenths;
}

bool IsParallel(const cFlowCmdState& state) { return state.m_lpCmd != nullptr && state.m_lpCmd->m_bParallel == 1; }

// Room for a command's lead-in: the commands before it that take time (all
// but the parallel ones; one without a definition counts too), seen from
// the command back. The lead-in fits once the commands from some earlier
// counted one on take at least the lead-in, and from the i-th counted one
// on they take nTotal minus the total before it: so it fits exactly when
// the least of those totals is at most nTotal - lead. Kept up as the
// schedule is built, this spares a walk back over every earlier command for
// each command with an anime, which took seconds for a flow unrolled to
// tens of thousands of parallel commands.
struct cRoomBefore {
  int64_t nTotal = 0;  // frames of the counted commands before
  int64_t nLeast = 0;  // the least total before a counted command
  bool bAny = false;   // a counted command comes before

  void Add(const cFlowCmdState& state) {
    if (IsParallel(state)) return;
    nLeast = bAny ? std::min(nLeast, nTotal) : nTotal;
    bAny = true;
    nTotal += state.m_nFrames;
  }
  bool Holds(int64_t lead) const { return bAny && nLeast <= nTotal - lead; }
};

ANIMESTART EntryFor(const cFlowCmd& cmd, const cRoomBefore& room, int64_t start) {
  const int64_t L = g_Stage.m_nSubSteps > 0 ? g_Stage.m_nSubSteps : 1;
  const int64_t lead = L * kFramesPerTenth * LeadInTenths(cmd.m_nAnime);
  ANIMESTART entry;
  entry.nAnime = cmd.m_nAnime;
  entry.nPlay = SaturateToInt(kFramesPerTenth * LeadInTenths(cmd.m_nAnime));
  entry.nCmdFrames = SaturateToInt(kFramesPerTenth * cmd.m_nDuration);
  entry.bStretch = (cmd.m_nKind == kFlowCmdJump || cmd.m_nKind == kFlowCmdSword) ? 0 : 1;
  if (room.Holds(lead)) {
    entry.nStart = entry.nStartAgain = SaturateToInt(start - lead);
    return entry;
  }
  // Too little room: start with the flow, the lead-in cut by what is missing.
  const int64_t skip = std::min<int64_t>((lead - room.nTotal) / L, entry.nPlay);
  entry.nStart = entry.nStartAgain = 0;
  entry.nSkip = static_cast<int16_t>(std::clamp<int64_t>(skip, INT16_MIN, INT16_MAX));
  entry.nPlay = SaturateToInt(entry.nPlay - skip);
  return entry;
}

}  // namespace flow_anime_schedule

void BuildAnimeSchedule(cFlowInstance& instance) {
  instance.m_AnimeStarts.clear();
  int64_t start = 0;  // sub-steps before the command, parallel commands left out
  flow_anime_schedule::cRoomBefore room;
  for (const cFlowCmdState& state : instance.m_States) {
    if (state.m_lpCmd != nullptr) {
      if (flow_anime_schedule::HasOwnAnime(*state.m_lpCmd)) {
        instance.m_AnimeStarts.push_back(flow_anime_schedule::EntryFor(*state.m_lpCmd, room, start));
      }
      if (!flow_anime_schedule::IsParallel(state)) start += state.m_nFrames;
    }
    room.Add(state);
  }
}

void cCharaBase::StartCommandAnimes() {
  for (cFlowInstance& instance : m_Flows) {
    if (!instance.m_bRunning || instance.m_bPaused) continue;
    for (const ANIMESTART& entry : instance.m_AnimeStarts) {
      if (entry.nStart != instance.m_nPasses) continue;
      if (entry.nAnime < 0 || entry.nAnime >= g_AnimeSteps.VectorSize()) continue;
      ANIMEPLAYER player;
      cAnimeStepTable table;
      table.push_back(g_AnimeSteps.CheckedVectorAt(entry.nAnime));
      if (entry.nCmdFrames > 1 && entry.bStretch) {
        for (ANIMESTEP& step : table.CheckedVectorAt(0)) {
          if (!step.bHold) continue;
          step.nTicks = SaturateToInt(static_cast<int64_t>(step.nTicks) + entry.nCmdFrames - 1);
          break;
        }
      }
      player.Anime.SetTable(table);
      player.Anime.SetSequence(0, 1);
      for (int32_t i = 0; i < entry.nSkip; ++i) player.Anime.Step();
      player.bTimed = 1;
      player.nCounter = entry.nPlay;
      player.nExtra = entry.nCmdFrames;
      player.nOwnerKey = instance.m_nSerial;
      m_AnimePlayers.push_front(player);
    }
  }
}
