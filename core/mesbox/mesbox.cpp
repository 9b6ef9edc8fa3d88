/*
 * Routes each message box down one of three paths. After EndMesBoxes it gets the logged safe
 * answer. When a test answerer is set, the answerer decides. Otherwise the installed presenter
 * runs on the window thread. The presenter is a plain function pointer held in an atomic; the
 * answerer is a std::function in a mutex-guarded shared_ptr slot, copied out before it is called.
 * A missing or failing presenter falls back to MesBoxNotShown, which logs, echoes to stderr as
 * UTF-8 and returns MesBoxSafeDefault.
 */
#include "core/mesbox/mesbox.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

#include "core/log/report_log.h"
#include "core/text/cp932.h"
#include "core/thread/messages.h"

namespace {

std::atomic<MesBoxPresenter> g_presenter{nullptr};
std::atomic<bool> g_ended{false};

std::mutex& AnswererMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<const MesBoxAnswerer>& AnswererSlot() {
  static std::shared_ptr<const MesBoxAnswerer> slot;
  return slot;
}

// A copy of the shared_ptr is returned, so the answerer runs outside the lock and survives a
// concurrent SetMesBoxAnswerer.
std::shared_ptr<const MesBoxAnswerer> CurrentAnswerer() {
  std::lock_guard<std::mutex> lock(AnswererMutex());
  return AnswererSlot();
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

int Present(const char* text, const char* caption, unsigned type) {
  MesBoxPresenter presenter = g_presenter.load();
  if (presenter == nullptr) return kMesBoxNotShown;
  // CallOnWindowThread runs the lambda on the window thread when it serves calls, else on this
  // thread. The lambda captures text and caption by reference, which holds because the call
  // returns only with the presenter's result.
  return static_cast<int>(
      CallOnWindowThread([&]() -> LRESULT { return presenter(text, caption, type); }));
}

}  // namespace

void EndMesBoxes() { g_ended = true; }

bool MesBoxesEnded() { return g_ended.load(); }

void AllowMesBoxes() { g_ended = false; }

void SetMesBoxPresenter(MesBoxPresenter presenter) { g_presenter = presenter; }

void SetMesBoxAnswerer(MesBoxAnswerer answerer) {
  std::shared_ptr<const MesBoxAnswerer> slot;
  if (answerer) slot = std::make_shared<const MesBoxAnswerer>(std::move(answerer));
  std::lock_guard<std::mutex> lock(AnswererMutex());
  AnswererSlot() = std::move(slot);
}

int MesBoxNotShown(const char* text, const char* caption, unsigned type) {
  text = OrEmpty(text);
  caption = OrEmpty(caption);
  ReportLog("MesBox [%s] %s", caption, text);
  std::fprintf(stderr, "[%s] %s\n", Cp932ToUtf8Lossy(caption).c_str(),
               Cp932ToUtf8Lossy(text).c_str());
  return MesBoxSafeDefault(type);
}

int MesBox(const char* text, const char* caption, unsigned type) {
  text = OrEmpty(text);
  caption = OrEmpty(caption);
  // This is checked before the answerer, so after EndMesBoxes even an installed answerer is
  // bypassed.
  if (MesBoxesEnded()) return MesBoxNotShown(text, caption, type);
  // The answerer takes std::string, so text and caption are copied into temporaries for it.
  // Nothing is logged on this path.
  if (auto answerer = CurrentAnswerer()) return (*answerer)(text, caption, type);
  int result = Present(text, caption, type);
  // kMesBoxNotShown covers two cases: no presenter is installed, or the presenter could not show
  // the box.
  if (result == kMesBoxNotShown) return MesBoxNotShown(text, caption, type);
  return result;
}
