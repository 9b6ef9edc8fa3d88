/*
 * Keeps the EC log's switch, its forced-on override and its file path in process-wide state, so
 * any thread can write a line. SetEcLog stores the resolved path, re-arms the truncating first
 * write and sets the switch. Each write checks the switch, then appends through AppendLogLine. The
 * formatted calls go through EcLogV, which formats the text, with no length limit, only when the
 * log is on.
 */
#include "core/log/ec_log.h"

#include <atomic>
#include <cstdarg>
#include <string>

#include "core/log/log_file.h"
#include "core/log/log_path.h"
#include "core/path/host_path.h"
#include "core/text/str_format.h"

namespace {

std::atomic<int> g_ecEnabled{0};
// Set by tools; while true the log stays on even when g_ecEnabled is 0.
std::atomic<bool> g_ecForcedOn{false};
// Set by the first write after SetEcLog, which truncates the file; later writes
// append.
std::atomic<bool> g_ecFirstWriteDone{false};

// A function-local static is built on first use, so it exists whichever thread calls first.
cLogPath& EcPath() {
  static cLogPath path;
  return path;
}

void EcLogV(const char* format, va_list args) {
  if (!IsEcLogEnabled()) return;
  std::string text = StrVFormatLimited(kNoTextLimit, format, args);
  EcLogText(text.c_str());
}

}  // namespace

void SetEcLog(int enable, const char* path) {
  EcPath().Set(ResolveDataPath(path != nullptr ? path : ""));
  g_ecFirstWriteDone = false;
  // Any nonzero enable is stored as 1.
  g_ecEnabled = enable != 0 ? 1 : 0;
}

bool IsEcLogEnabled() { return g_ecForcedOn.load() || g_ecEnabled.load() != 0; }

void ForceEcLogOn(bool on) { g_ecForcedOn = on; }

int EcLogText(const char* text) {
  if (!IsEcLogEnabled()) return 0;
  // exchange sets the flag and returns its old value in one step, so of two threads writing at
  // once only one gets kCreate and truncates the file.
  const LogOpen mode = g_ecFirstWriteDone.exchange(true) ? LogOpen::kAppend : LogOpen::kCreate;
  return AppendLogLine(EcPath().Get(), text != nullptr ? text : "", mode) ? 1 : 0;
}

void EcLogString(const char* text) { EcLogText(text); }

void EcLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  EcLogV(format, args);
  va_end(args);
}

void EcLogClose(HWND window, const char* format, ...) {
  va_list args;
  va_start(args, format);
  EcLogV(format, args);
  va_end(args);
  // The close is posted after the log write, and also when the log is off.
  PostMessage(window, WM_CLOSE, 0, 0);
}
