#pragma once
// The scripted host of a whole-program run. It stands around the real
// program, which runs in this process on the calling thread (the window
// thread), and makes every run of one script print the same lines:
//
// - the clock is virtual (cVirtualClock): it moves only while the window
//   thread is idle (the pump's idle wait, IdleWait, or a dialog loop's idle
//   hook) and a stepping thread sleeps in ParkingSleep, by that sleep;
// - frame n is the post with serial n: the drawing thread waits in the post
//   hook, counted as blocked, until the window thread took the frame (hash,
//   dump) and delivered the script lines of frame n + 1 as SDL events that
//   the pump has handled; frame 1's lines are handled before thGame runs;
// - boxes are answered from the script (else their safe default), dialogs get
//   the scripted keys, text and clicks (else Escape, then the close box), and
//   their dumps are the window's picture (dialog_dump.h); a click on a control
//   the dialog lacks drops the dialog's other actions and ends the run with
//   status 2, as a scene wait that runs out does;
// - 10 s of real time without progress is a stall: the exit line, status 3.
//
//   cGamerunHost host(options, script, std::cout);
//   host.Install();                 // on the window thread, before the program
//   int code = RunTheProgram();     // its pump waits in GamerunIdleWait
//   return host.Finish(code);

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dd/frame_handoff.h"
#include "tools/gamerun/game_script.h"
#include "tools/gamerun/gamerun_options.h"
#include "tools/gamerun/gamerun_output.h"
#include "tools/gamerun/virtual_clock.h"

class cDialog;
class cSceneStagePlay;

// What the program's scene manager holds after a frame, for the switch lines
// and the scene waits. The harness does not link the scenes; the program's
// side sets the probe (SetGamerunSceneProbe) before the run.
struct cSceneProbe {
  int32_t nRunning = -1;  // the scene whose object ran the frame; -1 none
  int32_t nPhase = -1;    // its phase
  int32_t nScene = 0;     // the scene manager's m_nScene and the rest
  int32_t nPrev = 0;
  int32_t nGameMode = 0;
  int32_t nPlayMode = 0;
};
using GamerunSceneProbe = cSceneProbe (*)();
void SetGamerunSceneProbe(GamerunSceneProbe probe);

// A scene wait not reached in time ends the run with this status, and so does
// a dialog line that clicks a control the dialog lacks.
constexpr int kWaitExitCode = 2;
constexpr int kScriptExitCode = 2;

// Real time without progress after which a run counts as stalled.
constexpr int kStallMilliseconds = 10000;
constexpr int kStallExitCode = 3;

class cGamerunHost {
 public:
  cGamerunHost(const cGamerunOptions& options, cGameScript script, std::ostream& out);
  ~cGamerunHost();
  cGamerunHost(const cGamerunHost&) = delete;
  cGamerunHost& operator=(const cGamerunHost&) = delete;

  // Installs the clock, the hooks and the stall watch; window thread, before
  // the program starts. One host at a time.
  void Install();
  // The program has returned its code: the exit line; the status to exit with.
  int Finish(int code);

  // The pump's idle wait (window thread): returns once the pump has something
  // to do (an event, a post or send, a frame to take).
  void IdleWait();
  // Makes a waiting IdleWait look again (any thread).
  void IdleWake();
  // The recording editor link.
  void EditorNotification(int32_t data, int32_t value, int64_t window);
  // A record file was replaced (ok) or could not be (any thread).
  void FileWritten(const std::string& path, bool ok);

  uint32_t Now() const { return clock_.Now(); }
  // The last frame taken (0 before the first).
  int64_t Frame() const;
  cGamerunOutput& Output() { return output_; }

  static cGamerunHost* Current();

 private:
  void Uninstall();
  // Hooks.
  void Sleep(unsigned ms);
  void FramePosted(uint64_t serial);
  bool ThreadStarting(std::function<void()>& body);
  int AnswerBox(const std::string& text, const std::string& caption, unsigned type);
  bool DialogIdle(cDialog& dialog);
  // One scripted action on the running dialog; mutex_ held. False when the
  // action cannot be done (a click on a control the dialog lacks).
  bool DialogActionLocked(cDialog& dialog, const cDialogAction& action);
  void DumpDialogLocked(const cDialog& dialog);
  void DialogEnded(cDialog& dialog, int32_t result);
  void WatchProc();

  // Window thread, mutex_ held: one step of the frame protocol or the clock;
  // true when the pump should turn.
  bool StepLocked();
  void TakeFrameLocked(const cHandoffFrame& frame);
  // After frame_ is taken: the switch line, the scene waits. False when a
  // wait has run out; the run is then closing.
  bool WatchScenesLocked();
  // Pushes the events of the frame's lines; true when any were pushed.
  bool DeliverLocked(int64_t frame);
  void NoteWindow();
  // The scene state frame will run in (read while the game thread waits):
  // a scene line when it changed, and the phase's first frame noted.
  void NoteSceneLocked(int64_t frame);
  // Whether frame is dumped by a dump every or dump phases line in force.
  bool RepeatedDumpLocked(int64_t frame) const;
  // The keys of the keys script in force for the next play frame, pressed
  // and released against those held; true when any event was pushed.
  bool DeliverHeldKeysLocked();
  // The stage-play scene's play-frame hook (game thread): a play line after
  // a build and after each frame that stepped the play state.
  void PlayFrame(cSceneStagePlay& scene, int32_t nPlayEnd);
  void WaitReleased(int64_t serial);
  void Progress();
  void EnsureEventWatch();

  cGamerunOptions options_;
  cGameScript script_;
  cGamerunOutput output_;
  cVirtualClock clock_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;  // the drawing thread's release
  // What wakes IdleWait; its own lock, since it is rung from inside SDL's
  // event push, which the window thread calls with mutex_ held.
  std::mutex wakeMutex_;
  std::condition_variable wakeChanged_;
  uint64_t wakeCount_ = 0;
  bool installed_ = false;
  bool shutdown_ = false;
  bool gameStarted_ = false;
  std::atomic<int64_t> frame_{0};  // last frame taken
  uint64_t posted_ = 0;         // last serial posted
  uint32_t postedTick_ = 0;
  int64_t released_ = -1;       // the drawing thread may go past this serial
  bool releasePending_ = false; // lines delivered; release once the pump handled them
  int64_t pendingRelease_ = 0;
  bool pumpTried_ = false;
  bool limitReached_ = false;
  bool signalPending_ = false;  // a signal was sent; its close has not come yet
  bool focusReturnPending_ = false;
  uint64_t focusReturnAt_ = 0;
  cHandoffFrame ownFrame_;
  bool windowNoted_ = false;
  cWindowLine window_;
  bool eventWatch_ = false;
  int32_t lastScene_ = 0;         // the program starts on scene 0
  std::size_t waitNext_ = 0;      // the scene wait looked for
  int64_t waitFrom_ = 0;          // the frame it starts looking on
  const cSceneWait* waitFailed_ = nullptr;

  // Repeated dumps, scene lines and held keys.
  int64_t dumpEveryFrom_ = 0;
  int64_t dumpEvery_ = 0;  // 0: none
  int64_t dumpPhasesFrom_ = -1;  // -1: none
  bool sceneNoted_ = false;
  int32_t scene_ = 0, phase_ = 0, step_ = 0;
  int64_t phaseStart_ = 0;  // the first frame of the phase that runs
  const cKeysScript* keys_ = nullptr;
  int16_t heldDir_ = 0, heldButton_ = 0;
  int32_t builds_ = 0;  // game thread only
  int32_t linedFrameCount_ = -1;  // the play frame of the last play line; game thread only

  struct cDialogRun {
    std::string kind;
    bool scripted = false;
    std::vector<cDialogAction> actions;
    std::size_t next = 0;
    int fallback = 0;
    int32_t nLine = 0;
  };
  std::map<const cDialog*, cDialogRun> dialogs_;
  int32_t dialogDumps_ = 0;
  // The script line of a click on a control the dialog lacks; 0 without one.
  int32_t badClickLine_ = 0;

  std::atomic<int64_t> lastProgressMs_{0};
  std::atomic<bool> watchStop_{false};
  std::atomic<bool> startupSignal_{false};
  std::thread watch_;
};

// The pump's idle wait for the program: IdleWait of the current host, or
// SDL's own wait without one.
void GamerunIdleWait(int32_t timeoutMs);
