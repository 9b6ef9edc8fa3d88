/*
 * Writes the report log one whole line per call and, for the Both calls, the EC log as well.
 * OpenReportLog creates the file and stores its host path. Every later write appends to that path
 * with kExisting. Before any write, each line goes to the listener a tool may have set; the
 * listener sits in a shared_ptr slot guarded by a mutex. ReportLogBoth and ReportLogMesBox cap
 * their text at kBoxTextLimit, while ReportLog and ReportLogLines take text of any length.
 */
#include "core/log/report_log.h"

#include <cstdarg>
#include <memory>
#include <mutex>
#include <utility>

#include "core/log/log_file.h"
#include "core/log/log_path.h"
#include "core/mesbox/error_mesbox.h"
#include "core/path/host_path.h"
#include "core/text/str_format.h"

namespace {

cLogPath& StoredPath() {
  static cLogPath path;
  return path;
}

std::mutex& ListenerMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<const ReportLogListener>& ListenerSlot() {
  static std::shared_ptr<const ReportLogListener> slot;
  return slot;
}

void PassToListener(const std::string& text) {
  std::shared_ptr<const ReportLogListener> listener;
  {
    std::lock_guard<std::mutex> lock(ListenerMutex());
    // The listener is copied out under the lock and called after the lock is released. A listener
    // that calls SetReportLogListener therefore cannot deadlock on the non-recursive mutex, and
    // the copy keeps the function alive while it runs.
    listener = ListenerSlot();
  }
  if (listener) (*listener)(text);
}

// Writes the text to the report log and, when that worked, to the EC log.
int WriteBoth(const std::string& text) {
  PassToListener(text);
  // The listener has already seen the text, even when this append fails.
  if (!AppendLogLine(ReportLogPath(), text, LogOpen::kExisting)) return 0;
  // The EC log's result is ignored; the return value reports the report log only.
  EcLogText(text.c_str());
  return 1;
}

}  // namespace

int OpenReportLog(const char* path) {
  if (path == nullptr) return 0;
  // The start-up's path is CP932 like every data path; in a project folder
  // with Japanese characters in its path those bytes are no host name.
  std::string hostPath = ResolveDataPath(path);
  // The path is stored only after the file was created, so a failure leaves the earlier path in
  // place.
  if (!CreateEmptyLogFile(hostPath)) return 0;
  StoredPath().Set(std::move(hostPath));
  return 1;
}

std::string ReportLogPath() { return StoredPath().Get(); }

int ReportLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StrVFormatLimited(kNoTextLimit, format, args);
  va_end(args);
  PassToListener(text);
  return AppendLogLine(ReportLogPath(), text, LogOpen::kExisting) ? 1 : 0;
}

int ReportLogLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) PassToListener(line);
  // Every line goes to the listener first. One AppendLogLines call then writes them all, so no
  // other writer's line lands between them.
  return AppendLogLines(ReportLogPath(), lines.data(), lines.size(), LogOpen::kExisting) ? 1 : 0;
}

int ReportLogBoth(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The text is capped at kBoxTextLimit, unlike ReportLog, so the same bounded text goes to both
  // logs and to the box.
  std::string text = StrVFormatLimited(kBoxTextLimit, format, args);
  va_end(args);
  return WriteBoth(text);
}

int ReportLogMesBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StrVFormatLimited(kBoxTextLimit, format, args);
  va_end(args);
  int written = WriteBoth(text);
  // The box is shown whatever written is, including 0.
  ErrMesBox(text.c_str());
  return written;
}

void SetReportLogListener(ReportLogListener listener) {
  std::shared_ptr<const ReportLogListener> slot;
  // An empty function leaves slot null, which removes the listener. The function is moved into its
  // shared object before the lock is taken, so only the pointer swap happens under the lock; a
  // PassToListener already holding the old one keeps it alive.
  if (listener) slot = std::make_shared<const ReportLogListener>(std::move(listener));
  std::lock_guard<std::mutex> lock(ListenerMutex());
  ListenerSlot() = std::move(slot);
}
