#include "tools/gamerun/gamerun_host.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/scenes/scene.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "app/scenes/stage_play/scene_stage_play.h"
#include "app/startup/first_scene.h"
#include "core/globals/worker_threads.h"
#include "core/log/ec_log.h"
#include "core/mesbox/mesbox.h"
#include "core/mesbox/mesbox_types.h"
#include "core/text/cp932.h"
#include "core/thread/messages.h"
#include "core/thread/park_gate.h"
#include "core/thread/thread_queue.h"
#include "core/thread/window_queue.h"
#include "core/timing/tick_source.h"
#include "platform/dd/dd_init.h"
#include "platform/dd/frame_presenter.h"
#include "platform/ui/dialog.h"
#include "stage/objects/state_digest.h"
#include "tools/gamerun/dialog_dump.h"
#include "tools/gamerun/gamerun_enter.h"
#include "tools/sample/media/frame_bmp.h"

namespace {

std::atomic<cGamerunHost*> g_host{nullptr};
std::atomic<GamerunSceneProbe> g_sceneProbe{nullptr};

// The first and last private message numbers the window procedure handles.
constexpr UINT kFirstRequest = 0x401;
constexpr UINT kLastRequest = 0x464;

// How long an idle wait or a waiting hook sleeps before it looks again; every
// change it waits for also wakes it at once.
constexpr auto kLookAgain = std::chrono::milliseconds(5);

int64_t RealMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Uint32 WindowId() {
  SDL_Window* window = DisplayWindow();
  return window != nullptr ? SDL_GetWindowID(window) : 0;
}

void Push(SDL_Event event) { SDL_PushEvent(&event); }

void PushKey(SDL_Scancode scancode, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = WindowId();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  Push(event);
}

// Typed text arrives one character a event, as an input method commits it.
void PushText(const std::string& utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t n = 1;
    while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = WindowId();
    utf8.copy(event.text.text, std::min(n, sizeof event.text.text - 1), i);
    Push(event);
    i += n;
  }
}

// A left click at a point of the frame, as the pointer would give it.
void PushLeftClick(int32_t x, int32_t y) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.windowID = WindowId();
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = SDL_PRESSED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  Push(event);
  event.type = SDL_MOUSEBUTTONUP;
  event.button.state = SDL_RELEASED;
  Push(event);
}

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = WindowId();
  event.window.event = static_cast<Uint8>(id);
  Push(event);
}

// The renderer's vertical sync waits for a (simulated) display in real time;
// under the harness frames are paced by the virtual clock alone, and the wait
// would only tie a run's length to the wall clock.
void PresentWithoutRealWait() {
  if (SDL_Renderer* renderer = DisplayRenderer()) SDL_RenderSetVSync(renderer, 0);
}

bool SdlEventsWaiting() {
  return SDL_WasInit(SDL_INIT_EVENTS) != 0 && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

int WakeOnEvent(void* host, SDL_Event*) {
  static_cast<cGamerunHost*>(host)->IdleWake();
  return 0;
}

bool AnswerFitsBox(int32_t answer, unsigned type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return answer == IDOK;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_RETRYCANCEL:
    case MB_CANCELTRYCONTINUE: return answer == IDCANCEL;
    default: return false;
  }
}

}  // namespace

cGamerunHost* cGamerunHost::Current() { return g_host.load(); }

void SetGamerunSceneProbe(GamerunSceneProbe probe) { g_sceneProbe = probe; }

void GamerunIdleWait(int32_t timeoutMs) {
  if (cGamerunHost* host = cGamerunHost::Current()) {
    host->IdleWait();
    return;
  }
  SDL_WaitEventTimeout(nullptr, timeoutMs);
}

cGamerunHost::cGamerunHost(const cGamerunOptions& options, cGameScript script, std::ostream& out)
    : options_(options), script_(std::move(script)), output_(out), clock_(options.nClockStart) {
  if (!script_.waits.empty()) waitFrom_ = script_.waits.front().nAfter;
}

cGamerunHost::~cGamerunHost() { Uninstall(); }

void cGamerunHost::Install() {
  g_host = this;
  installed_ = true;
  Progress();
  clock_.SetSleeperHook([this] { IdleWake(); });
  SetTickSource([this] { return clock_.Now(); });
  // A hook taken just before Uninstall may still run once after it.
  SetParkingSleepHook([](unsigned ms) {
    if (cGamerunHost* host = g_host.load()) {
      host->Sleep(ms);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
  });
  g_FrameHandoff.SetPostHook([](uint64_t serial) {
    if (cGamerunHost* host = g_host.load()) host->FramePosted(serial);
  });
  thGame.SetStartHook([this](std::function<void()>& body) { return ThreadStarting(body); });
  SetMesBoxAnswerer([this](const std::string& text, const std::string& caption, unsigned type) {
    return AnswerBox(text, caption, type);
  });
  SetDialogIdleHook([this](cDialog& dialog) { return DialogIdle(dialog); });
  SetDialogEndHook([this](cDialog& dialog, int32_t result) { DialogEnded(dialog, result); });
  switch (options_.failure) {
    case eGamerunFailure::DDInitDirect3D: SimulateDDInitFailure(eDDInitFailure::Direct3D); break;
    case eGamerunFailure::DDInit: SimulateDDInitFailure(eDDInitFailure::All); break;
    default: break;
  }
  if (options_.bEcLog) ForceEcLogOn(true);
  InstallGamerunEnter(options_.enter, options_.nEnterStage);
  if (options_.bDigests) {
    g_PlayFrameHook = [](cSceneStagePlay& scene, int32_t nPlayEnd) {
      if (cGamerunHost* host = g_host.load()) host->PlayFrame(scene, nPlayEnd);
    };
  }
  if (const auto* start = script_.At(0)) {
    for (const cFrameAction& action : *start) {
      if (action.verb == eFrameVerb::Signal) startupSignal_ = true;
    }
  }
  watch_ = std::thread([this] { WatchProc(); });
}

void cGamerunHost::Uninstall() {
  if (!installed_) return;
  installed_ = false;
  watchStop_ = true;
  if (watch_.joinable()) watch_.join();
  {
    std::lock_guard lock(mutex_);
    shutdown_ = true;
  }
  changed_.notify_all();
  clock_.Shutdown();
  if (eventWatch_) SDL_DelEventWatch(&WakeOnEvent, this);
  eventWatch_ = false;
  SetParkingSleepHook(nullptr);
  g_FrameHandoff.SetPostHook(nullptr);
  thGame.SetStartHook(nullptr);
  SetMesBoxAnswerer(nullptr);
  SetDialogIdleHook(nullptr);
  SetDialogEndHook(nullptr);
  SimulateDDInitFailure(eDDInitFailure::None);
  ForceEcLogOn(false);
  g_PlayFrameHook = nullptr;
  g_FirstSceneHook = nullptr;
  ResetTickSource();
  g_host = nullptr;
}

int cGamerunHost::Finish(int code) {
  watchStop_ = true;
  if (watch_.joinable()) watch_.join();
  bool limit;
  bool badClick;
  const cSceneWait* failed;
  {
    std::lock_guard lock(mutex_);
    limit = limitReached_;
    failed = waitFailed_;
    badClick = badClickLine_ != 0;
  }
  if (failed != nullptr) {
    std::fprintf(stderr, "script:%d: scene %d not reached\n", failed->nLine, failed->nScene);
    code = kWaitExitCode;
  }
  if (badClick) code = kScriptExitCode;
  output_.Exit(frame_.load(), clock_.Now(), code,
               failed != nullptr ? "wait" : badClick ? "script" : limit ? "limit" : "quit");
  Uninstall();
  return code;
}

int64_t cGamerunHost::Frame() const { return frame_.load(); }

void cGamerunHost::IdleWake() {
  {
    std::lock_guard lock(wakeMutex_);
    ++wakeCount_;
  }
  wakeChanged_.notify_all();
}

void cGamerunHost::Progress() { lastProgressMs_ = RealMs(); }

void cGamerunHost::EnsureEventWatch() {
  if (eventWatch_ || SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_AddEventWatch(&WakeOnEvent, this);
  eventWatch_ = true;
}

void cGamerunHost::Sleep(unsigned ms) {
  if (IsWindowThread()) {
    // The window thread sleeping is idle by definition; nobody else moves the
    // clock meanwhile.
    clock_.Advance(ms);
    return;
  }
  // Park requests must not wait for the clock, which waits for the window thread.
  cBlockedScope blocked;
  clock_.Sleep(ms, [] { return ThreadQuitRequested(); });
}

void cGamerunHost::FramePosted(uint64_t serial) {
  {
    std::lock_guard lock(mutex_);
    posted_ = serial;
    postedTick_ = clock_.Now();
  }
  IdleWake();
  if (IsWindowThread()) return;
  WaitReleased(static_cast<int64_t>(serial));
}

void cGamerunHost::WaitReleased(int64_t serial) {
  cBlockedScope blocked;
  std::unique_lock lock(mutex_);
  while (released_ < serial && !shutdown_) {
    changed_.wait_for(lock, kLookAgain);
    if (released_ >= serial || shutdown_) break;
    lock.unlock();
    // A thread asked to stop may post no more frames; the window thread that
    // asked is waiting for it, not taking frames.
    const bool quit = ThreadQuitRequested();
    lock.lock();
    if (quit) break;
  }
}

bool cGamerunHost::ThreadStarting(std::function<void()>& body) {
  if (options_.failure == eGamerunFailure::ThGame) return false;
  EnsureEventWatch();
  PresentWithoutRealWait();
  {
    std::lock_guard lock(mutex_);
    if (gameStarted_) return true;
    gameStarted_ = true;
    // Every private message the procedure handles is logged from here on (the
    // procedure is set at start-up; the requests of start-up wait in the queue).
    if (WindowProc inner = GetWindowProc()) {
      SetWindowProc([this, inner](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_CLOSE) {
          std::lock_guard lock(mutex_);
          signalPending_ = false;
        }
        if (message >= kFirstRequest && message <= kLastRequest) {
          output_.Request(Frame(), message, wParam, lParam);
          Progress();
        }
        return inner(hWnd, message, wParam, lParam);
      });
    }
    NoteSceneLocked(1);
    // Frame 1's lines go in before the first frame runs; the thread waits at
    // its start until the pump has handled them.
    if (DeliverLocked(1)) {
      releasePending_ = true;
      pendingRelease_ = 0;
    } else {
      released_ = 0;
    }
  }
  body = [this, inner = std::move(body)] {
    WaitReleased(0);
    inner();
  };
  return true;
}

void cGamerunHost::IdleWait() {
  EnsureEventWatch();
  for (;;) {
    uint64_t seen;
    {
      std::lock_guard lock(wakeMutex_);
      seen = wakeCount_;
    }
    NoteWindow();
    MSG msg;
    if (SdlEventsWaiting() || g_hWnd->PendingSends() > 0 || PeekMessage(&msg, g_hWnd, false)) return;
    {
      std::lock_guard lock(mutex_);
      if (StepLocked()) return;
    }
    std::unique_lock lock(wakeMutex_);
    wakeChanged_.wait_for(lock, kLookAgain, [&] { return wakeCount_ != seen; });
  }
}

bool cGamerunHost::StepLocked() {
  if (releasePending_ && !signalPending_) {
    // The pump has handled the delivered events (none is waiting any more).
    releasePending_ = false;
    released_ = pendingRelease_;
    changed_.notify_all();
    Progress();
  }
  if (limitReached_) return false;
  if (posted_ > static_cast<uint64_t>(frame_)) {
    const cHandoffFrame* frame = &g_FramePresenter.LastFrame();
    if (frame->nSerial != posted_) {
      // The pump presents the newest frame on its turn; let it take this one.
      if (!pumpTried_) {
        pumpTried_ = true;
        return true;
      }
      // Nothing presents (no presenter yet): the harness takes it itself.
      if (!g_FrameHandoff.TakeNewest(&ownFrame_) || ownFrame_.nSerial != posted_) return false;
      frame = &ownFrame_;
    }
    pumpTried_ = false;
    TakeFrameLocked(*frame);
    return true;
  }
  if (focusReturnPending_ && clock_.Elapsed() >= focusReturnAt_) {
    focusReturnPending_ = false;
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Progress();
    return true;
  }
  if (clock_.AdvanceToNextWake()) Progress();
  return false;
}

void cGamerunHost::TakeFrameLocked(const cHandoffFrame& frame) {
  frame_ = static_cast<int64_t>(frame.nSerial);
  Progress();
  output_.Frame(frame_, postedTick_, FrameHash(frame.pixels));
  if (!WatchScenesLocked()) return;
  bool dump = false;
  if (const auto* lines = script_.At(frame_)) {
    for (const cFrameAction& action : *lines) {
      if (action.verb == eFrameVerb::Dump) {
        dump = true;
      } else if (action.verb == eFrameVerb::Hold) {
        clock_.Hold();
      } else if (action.verb == eFrameVerb::DumpEvery) {
        dumpEveryFrom_ = frame_;
        dumpEvery_ = action.nEvery;
      } else if (action.verb == eFrameVerb::DumpPhases) {
        dumpPhasesFrom_ = frame_;
      }
    }
  }
  // One file a frame, however many lines ask for it.
  if (dump || RepeatedDumpLocked(frame_)) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06lld.bmp", static_cast<long long>(frame_));
    const std::string path = options_.strOut + name;
    if (!WriteFrameBmp(path, frame.nWidth, frame.nHeight, frame.pixels)) {
      std::fprintf(stderr, "gamerun: %s cannot be written\n", path.c_str());
    }
  }
  if (frame_ >= options_.nFrames) {
    // The run ends with a program close; the drawing thread stays where it is
    // until the close stops it.
    limitReached_ = true;
    RequestClose();
    return;
  }
  NoteSceneLocked(frame_ + 1);
  if (DeliverLocked(frame_ + 1)) {
    releasePending_ = true;
    pendingRelease_ = frame_;
  } else {
    released_ = frame_;
    changed_.notify_all();
  }
}

bool cGamerunHost::WatchScenesLocked() {
  const GamerunSceneProbe probe = g_sceneProbe.load();
  if (probe == nullptr) return true;
  // The drawing thread waits for this frame's release: the scenes stand still.
  const cSceneProbe scenes = probe();
  if (scenes.nScene != lastScene_) {
    lastScene_ = scenes.nScene;
    output_.Switch(frame_, scenes.nScene, scenes.nPrev, scenes.nGameMode, scenes.nPlayMode);
  }
  while (waitNext_ < script_.waits.size() && frame_ >= waitFrom_) {
    cSceneWait& wait = script_.waits[waitNext_];
    const bool reached = scenes.nRunning == wait.nScene && (wait.nPhase < 0 || scenes.nPhase == wait.nPhase);
    if (!reached) {
      if (frame_ - waitFrom_ < wait.nWithin) return true;
      // Like the frame limit, the run ends with a program close.
      waitFailed_ = &wait;
      limitReached_ = true;
      RequestClose();
      return false;
    }
    for (auto& [offset, actions] : wait.frames) {
      auto& at = script_.frames[frame_ + offset];
      at.insert(at.end(), actions.begin(), actions.end());
    }
    if (++waitNext_ < script_.waits.size()) waitFrom_ = frame_ + script_.waits[waitNext_].nAfter;
  }
  return true;
}

bool cGamerunHost::DeliverLocked(int64_t frame) {
  const auto* lines = script_.At(frame);
  if (lines == nullptr) return DeliverHeldKeysLocked();
  bool pushed = false;
  for (const cFrameAction& action : *lines) {
    switch (action.verb) {
      case eFrameVerb::Key:
        PushKey(action.scancode, action.bDown);
        pushed = true;
        break;
      case eFrameVerb::Text:
        PushText(action.strText);
        pushed = true;
        break;
      case eFrameVerb::Close:
        PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        pushed = true;
        break;
      case eFrameVerb::FocusLost:
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        focusReturnPending_ = true;
        focusReturnAt_ = clock_.Elapsed() + action.nMs;
        pushed = true;
        break;
      case eFrameVerb::Signal:
        // The frame waits for the close the signal brings, as for events.
        signalPending_ = true;
        pushed = true;
        kill(getpid(), SIGTERM);
        break;
      case eFrameVerb::Keys: keys_ = action.lpKeys.get(); break;
      case eFrameVerb::Dump:
      case eFrameVerb::Hold:
      case eFrameVerb::DumpEvery:
      case eFrameVerb::DumpPhases: break;
    }
  }
  pushed |= DeliverHeldKeysLocked();
  return pushed;
}

void cGamerunHost::NoteSceneLocked(int64_t frame) {
  const int32_t scene = g_SceneManager.m_nScene;
  const cScene* object = g_SceneManager.SceneOf(scene);
  // A scene not made yet, or not entered yet, is entered and runs its phase 0
  // in the frame.
  const int32_t phase = object != nullptr && object->m_nPhase >= 0 ? object->m_nPhase : 0;
  const int32_t step = object != nullptr && object->m_nPhase >= 0 ? object->m_nStep : 0;
  if (sceneNoted_ && scene == scene_ && phase == phase_ && step == step_) return;
  if (!sceneNoted_ || scene != scene_ || phase != phase_) phaseStart_ = frame;
  sceneNoted_ = true;
  scene_ = scene;
  phase_ = phase;
  step_ = step;
  if (options_.bDigests) output_.Scene(frame, scene, phase, step);
}

bool cGamerunHost::RepeatedDumpLocked(int64_t frame) const {
  if (dumpEvery_ > 0 && frame >= dumpEveryFrom_ && (frame - dumpEveryFrom_) % dumpEvery_ == 0) return true;
  return dumpPhasesFrom_ >= 0 && frame >= dumpPhasesFrom_ && frame == phaseStart_;
}

bool cGamerunHost::DeliverHeldKeysLocked() {
  if (keys_ == nullptr) return false;
  // The default key configuration: the arrows, and buttons 1 to 8.
  static constexpr struct {
    int16_t bit;
    SDL_Scancode scancode;
  } kDirs[] = {{1, SDL_SCANCODE_LEFT}, {2, SDL_SCANCODE_RIGHT}, {4, SDL_SCANCODE_UP}, {8, SDL_SCANCODE_DOWN}};
  static constexpr SDL_Scancode kButtons[] = {SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V,
                                              SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_F};
  int16_t dir = 0, button = 0;
  const cSceneStagePlay* play = g_SceneManager.m_lpStagePlay;
  if (g_SceneManager.m_nScene == kSceneStagePlay && play != nullptr && play->m_nPhase == kStagePlay) {
    const cKeyChange held = keys_->HeldAt(play->m_nFrameCount + 1);
    dir = held.wDir;
    button = held.wButton;
  }
  bool pushed = false;
  for (const auto& d : kDirs) {
    if (((dir ^ heldDir_) & d.bit) == 0) continue;
    PushKey(d.scancode, (dir & d.bit) != 0);
    pushed = true;
  }
  for (int i = 0; i < 8; ++i) {
    const int16_t bit = static_cast<int16_t>(1 << i);
    if (((button ^ heldButton_) & bit) == 0) continue;
    PushKey(kButtons[i], (button & bit) != 0);
    pushed = true;
  }
  heldDir_ = dir;
  heldButton_ = button;
  return pushed;
}

void cGamerunHost::PlayFrame(cSceneStagePlay& scene, int32_t nPlayEnd) {
  if (nPlayEnd < 0) {
    ++builds_;
  } else if ((nPlayEnd == kPlayGoOn || nPlayEnd == kPlayPause) && scene.m_nFrameCount == linedFrameCount_) {
    // The frame ended before it stepped (a pause or a replay save asked
    // for): the state is the last line's.
    return;
  }
  linedFrameCount_ = scene.m_nFrameCount;
  // The frame being made is the one after the last taken.
  output_.Play(frame_.load() + 1, builds_, scene.m_nSeed, scene.m_nFrameCount, nPlayEnd < 0 ? kPlayGoOn : nPlayEnd,
               FormatDigest(StateDigest(scene)));
}

void cGamerunHost::NoteWindow() {
  SDL_Window* window = DisplayWindow();
  if (window == nullptr) return;
  const Uint32 flags = SDL_GetWindowFlags(window);
  cWindowLine line;
  line.bShown = (flags & SDL_WINDOW_SHOWN) != 0;
  line.bFullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  line.bResizable = (flags & SDL_WINDOW_RESIZABLE) != 0;
  if (!line.bShown) return;
  if (windowNoted_ && line.bFullScreen == window_.bFullScreen && line.bResizable == window_.bResizable) return;
  const char* title = SDL_GetWindowTitle(window);
  line.strTitle = title != nullptr ? title : "";
  SDL_GetWindowPosition(window, &line.x, &line.y);
  SDL_GetWindowSize(window, &line.w, &line.h);
  windowNoted_ = true;
  window_ = line;
  // A change of mode may have set the renderer's vertical sync again.
  PresentWithoutRealWait();
  output_.Window(Frame(), line);
}

int cGamerunHost::AnswerBox(const std::string& text, const std::string& caption, unsigned type) {
  int answer = MesBoxSafeDefault(type);
  bool scripted = false;
  const int64_t frame = frame_.load();
  {
    std::lock_guard lock(mutex_);
    if (!script_.boxes.empty()) {
      const cBoxAnswer& next = script_.boxes.front();
      const bool textFits = !next.bHasText || Cp932ToUtf8Lossy(text).starts_with(next.strText);
      // A box the line does not fit leaves the line for the next box.
      if (textFits && AnswerFitsBox(next.nAnswer, type)) {
        answer = next.nAnswer;
        scripted = true;
        script_.boxes.pop_front();
      }
    }
  }
  output_.Box(frame, caption, text, BoxAnswerName(answer), scripted);
  Progress();
  return answer;
}

bool cGamerunHost::DialogIdle(cDialog& dialog) {
  EnsureEventWatch();
  std::lock_guard lock(mutex_);
  clock_.AdvanceToNextWake();
  auto [it, added] = dialogs_.try_emplace(&dialog);
  cDialogRun& run = it->second;
  if (added) {
    const int32_t kind = dialog.m_wId;
    run.kind = DialogKindName(kind);
    for (auto line = script_.dialogs.begin(); line != script_.dialogs.end(); ++line) {
      if (line->nKind != kind) continue;
      run.scripted = true;
      run.actions = std::move(line->actions);
      run.nLine = line->nLine;
      script_.dialogs.erase(line);
      break;
    }
  }
  Progress();
  if (run.next < run.actions.size()) {
    const cDialogAction& action = run.actions[run.next++];
    if (DialogActionLocked(dialog, action)) return true;
    // A script that names a control the dialog lacks would press the wrong
    // things from here on: the dialog gets only the fallback.
    std::fprintf(stderr, "script:%d: dialog %s has no control %u\n", run.nLine, run.kind.c_str(),
                 static_cast<unsigned>(action.wId));
    if (badClickLine_ == 0) badClickLine_ = run.nLine;
    run.next = run.actions.size();
  }
  // Out of actions with the dialog still open: Escape, then its close box,
  // then the loop's own end.
  switch (run.fallback++) {
    case 0:
      PushKey(SDL_SCANCODE_ESCAPE, true);
      PushKey(SDL_SCANCODE_ESCAPE, false);
      return true;
    case 1: PushWindowEvent(SDL_WINDOWEVENT_CLOSE); return true;
    default: return false;
  }
}

bool cGamerunHost::DialogActionLocked(cDialog& dialog, const cDialogAction& action) {
  switch (action.verb) {
    case eDialogVerb::Key:
      PushKey(action.scancode, true);
      PushKey(action.scancode, false);
      return true;
    case eDialogVerb::Text: PushText(action.strText); return true;
    case eDialogVerb::Close: PushWindowEvent(SDL_WINDOWEVENT_CLOSE); return true;
    case eDialogVerb::Click: {
      const cDialogItem* item = dialog.GetDlgItem(action.wId);
      if (item == nullptr) return false;
      const POINT origin = dialog.ClientOrigin();
      PushLeftClick(origin.x + (item->rect.left + item->rect.right) / 2,
                    origin.y + (item->rect.top + item->rect.bottom) / 2);
      return true;
    }
    case eDialogVerb::Dump:
      // The loop calls its idle hook only once it has drawn what it handled.
      DumpDialogLocked(dialog);
      return true;
  }
  return true;
}

void cGamerunHost::DumpDialogLocked(const cDialog& dialog) {
  char name[32];
  std::snprintf(name, sizeof name, "dialog_%03d.bmp", ++dialogDumps_);
  const std::string path = options_.strOut + "/" + name;
  const std::vector<uint32_t> shown = ComposeDialogFrame(g_FramePresenter.LastFrame(), dialog.Layer());
  if (!WriteFrameBmp(path, cDialogLayer::kWidth, cDialogLayer::kHeight, shown)) {
    std::fprintf(stderr, "gamerun: %s cannot be written\n", path.c_str());
  }
  output_.DialogDump(frame_.load(), DialogKindName(dialog.m_wId), name);
}

void cGamerunHost::DialogEnded(cDialog& dialog, int32_t result) {
  std::string kind = DialogKindName(dialog.m_wId);
  bool scripted = false;
  const int64_t frame = frame_.load();
  {
    std::lock_guard lock(mutex_);
    auto it = dialogs_.find(&dialog);
    if (it != dialogs_.end()) {
      scripted = it->second.scripted;
      dialogs_.erase(it);
    }
  }
  output_.Dialog(frame, kind, result, scripted);
  Progress();
}

void cGamerunHost::EditorNotification(int32_t data, int32_t value, int64_t window) {
  output_.Editor(data, value, window);
  Progress();
}

void cGamerunHost::FileWritten(const std::string& path, bool ok) {
  output_.Write(frame_.load(), path, ok);
  Progress();
}

void cGamerunHost::WatchProc() {
  while (!watchStop_) {
    // Start-up is short: a signal promised for it is looked at every millisecond.
    std::this_thread::sleep_for(std::chrono::milliseconds(startupSignal_ ? 1 : 20));
    if (startupSignal_ && DisplayWindow() != nullptr) {
      startupSignal_ = false;
      kill(getpid(), SIGTERM);
      Progress();
    }
    if (RealMs() - lastProgressMs_.load() < kStallMilliseconds) continue;
    // The program is wedged: nothing can end it cleanly any more.
    output_.Exit(frame_.load(), clock_.Now(), kStallExitCode, "stall");
    std::fflush(nullptr);
    std::_Exit(kStallExitCode);
  }
}
