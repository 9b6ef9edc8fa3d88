#include "fuzz/stage_play/stage_play_run.h"

#include <algorithm>
#include <unordered_set>

#include "app/scenes/run_start.h"
#include "core/input/input_state.h"
#include "core/thread/window_queue.h"
#include "fuzz/stage_gen/fuzz_play.h"
#include "fuzz/stage_play/play_project.h"
#include "records/save/save_data.h"
#include "stage/objects/chara_base.h"
#include "stage/objects/flow_instance.h"
#include "stage/objects/hero.h"
#include "stage/objects/object_lists.h"
#include "stage/objects/stage_play.h"
#include "stage/objects/state_digest.h"
#include "stage/script/eval_messages.h"
#include "stage/services/recording_stage_services.h"

namespace {

// The keys of the script are held in the frame being stepped; requests are
// recorded only to be looked through for errors.
class cKeyedServices : public cRecordingStageServices {
 public:
  cKeyedServices(const cStagePlay& play, const cKeysScript& keys) : cRecordingStageServices(play), m_Play(play), m_Keys(keys) {}

  void PollInput() override {
    m_Keys.HoldIn(m_Play.m_nFrameCount, g_InputList.CheckedVectorAt(0));
  }
  // A game wait shows a window and pauses each time it runs, which a flow
  // may do every frame for each of hundreds of charas; nothing looks for an
  // error among these, so they are answered without a record.
  void ShowMessage(const cMessageSetup&) override {}
  int32_t PauseWait(const WAITDATA*) override { return m_bPauseButton; }
  void RemoveShownMessage() override {}

 private:
  const cStagePlay& m_Play;
  const cKeysScript& m_Keys;
};

// A close the checked accesses posted to the main window.
bool TakeCloseRequest() {
  bool bClose = false;
  MSG msg;
  while (g_hWnd->Peek(&msg, true)) bClose |= msg.message == WM_CLOSE;
  return bClose;
}

// Each id below next resolves to null or to a live object holding that id
// (an erased element awaiting a walk's end is no longer live).
template <class T>
void CheckIds(const char* what, const cIdTable<T>& ids, int32_t next, const std::unordered_set<const T*>& live,
              std::vector<std::string>& problems) {
  for (int32_t id = 0; id < next; ++id) {
    const T* found = ids.Find(id);
    if (found == nullptr) continue;
    if (live.count(found) == 0 || found->m_nId != id) {
      problems.push_back(std::string(what) + " id " + std::to_string(id) + " names no live object of that id");
      return;
    }
  }
}

template <class T, class List>
void AddLive(const List& list, std::unordered_set<const T*>& live) {
  for (const auto& object : list) live.insert(&object);
}

void CheckIdTables(const cStagePlay& play, std::vector<std::string>& problems) {
  std::unordered_set<const cCharaBase*> charas;
  AddLive(g_Heroes, charas);
  AddLive(g_CharaList, charas);
  CheckIds("chara", play.m_CharaIds, play.m_nNextObjectId, charas, problems);
  std::unordered_set<const cItem*> items;
  AddLive(g_ItemList, items);
  CheckIds("item", play.m_ItemIds, play.m_nNextItemId, items, problems);
  std::unordered_set<const cShot*> shots;
  AddLive(play.m_ShotList, shots);
  CheckIds("shot", play.m_ShotIds, play.m_nNextShotId, shots, problems);
}

// The text of a recorded error message.
std::string MessageText(const cStageEvent& event) {
  for (const cStageEventArg& arg : event.Args) {
    if (arg.strName == "text") return std::get<std::string>(arg.value);
  }
  return {};
}

// Looks through the requests made since the last call, then lets them go: a
// play of thousands of objects makes millions of requests, and nothing
// else reads them.
void TakeProblems(cRecordingStageServices& services, cStagePlayRun& run) {
  std::vector<std::string>& problems = run.problems;
  for (const cStageEvent& event : services.m_Events) {
    const bool bError = event.strName == "ShowErrorMessage";
    if (bError && IsEvalMessage(MessageText(event))) {
      if (run.nCodeErrors++ == 0) run.strFirstCodeError = MessageText(event);
    } else if (bError || event.strName == "RequestClose") {
      problems.push_back("the play asked for " + event.strName + " in frame " + std::to_string(event.nFrame) +
                         (bError ? ": " + MessageText(event) : std::string()));
    }
  }
  services.m_Events.clear();
  if (TakeCloseRequest()) problems.push_back("a close request was posted (a checked access failed?)");
  for (const std::string& text : TakePlayBoxes()) problems.push_back("box: " + text);
}

template <class List>
void AddFlowsOf(const List& list, cFuzzCrowd& crowd) {
  for (const cCharaBase& chara : list) {
    crowd.charaFlows = std::max(crowd.charaFlows, chara.m_Flows.size());
    for (const cFlowInstance& flow : chara.m_Flows) crowd.flowCommands += flow.m_States.size();
  }
}

bool Crowded(const cStagePlay& play) {
  cFuzzCrowd crowd;
  crowd.charas = g_CharaList.size();
  crowd.shots = play.m_ShotList.size();
  crowd.items = g_ItemList.size();
  AddFlowsOf(g_Heroes, crowd);
  AddFlowsOf(g_CharaList, crowd);
  return FuzzPlayCrowded(crowd);
}

// The hero's deferred flow changes run after each sub-step's flow pass, and
// flows that each take an item adding flows multiply within one frame (6, 40,
// 336, then 3,456 adds in four passes), well before the crowd check at the
// frame's end: once the hero holds more flows than a play may, the adds left
// are dropped, and the play ends crowded with that frame.
void RunPendingUnlessCrowded(cHero& hero, cFlowCmd& command) {
  if (hero.m_Flows.size() > kFuzzMaxCharaFlows) return;
  RunDeferredChangeFlow(hero, command);
}

class cPendingRunnerScope {
 public:
  explicit cPendingRunnerScope(PendingItemCmdRunner runner) : m_Saved(g_lpRunPendingItemCmd) {
    g_lpRunPendingItemCmd = runner;
  }
  ~cPendingRunnerScope() { g_lpRunPendingItemCmd = m_Saved; }
  cPendingRunnerScope(const cPendingRunnerScope&) = delete;
  cPendingRunnerScope& operator=(const cPendingRunnerScope&) = delete;

 private:
  PendingItemCmdRunner m_Saved;
};

bool PlayEnded(int32_t end) {
  return end == kPlayClear || end == kPlayDeathEnd || end == kPlayReplayRestart || end == kPlayClose;
}

}  // namespace

cStagePlayRun PlayStageRun(const std::string& stageName, const cKeysScript& keys, int32_t frames, uint32_t seed,
                           bool bDigests) {
  PlayProject();
  cStagePlayRun run;
  if (::StartFreeStage(stageName, 1) == 0) {
    run.problems.push_back("the stage does not start");
    TakePlayBoxes();
    return run;
  }
  // As the stage-play scene's build leaves it, as the stage runner does.
  g_SaveData.Normalize();
  cStagePlay play;
  cKeyedServices services(play, keys);
  play.SetServices(&services);
  services.m_nTickCount = seed;
  g_lpSceneStagePlay = &play;
  const cPendingRunnerScope pendingRunner(RunPendingUnlessCrowded);
  play.m_Run = cRunFacts{3, 2, 1, 0};
  const bool bBuilt = play.SetStage(0, 1);
  TakeProblems(services, run);
  if (bBuilt) {
    if (bDigests) run.digests.push_back(StateDigest(play));
    play.BeginPlay();
    // The build may have set up flows long enough to crowd the play.
    run.bCrowded = Crowded(play);
    bool bEnded = run.bCrowded;
    while (!bEnded && run.nFrames < frames && run.problems.empty()) {
      const int32_t end = play.PhasePlay();
      ++run.nFrames;
      TakeProblems(services, run);
      CheckIdTables(play, run.problems);
      run.bCrowded = Crowded(play);
      bEnded = PlayEnded(end) || run.bCrowded;
    }
    if (bDigests) run.digests.push_back(StateDigest(play));
  } else {
    run.problems.push_back("the stage was not built");
  }
  g_lpSceneStagePlay = nullptr;
  return run;
}
