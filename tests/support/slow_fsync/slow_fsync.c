// Preloaded into a program under test (LD_PRELOAD), makes fsync and fdatasync
// slow, as on a network folder or a disk busy with other writes:
//
//   SLOW_FSYNC_MS     how long each slowed flush sleeps before it runs; unset:
//                     nothing is slowed
//   SLOW_FSYNC_MATCH  slows only the files whose path holds this text (a
//                     target's temporary holds the target's name); unset or
//                     empty: every file
//   SLOW_FSYNC_MARK   when set, each slowed flush first appends its file's path
//                     and a line feed to this file, so that a test knows a save
//                     is under way and can act during it
//
// Built for the tests only, without the sanitizers: in a sanitized program it
// is preloaded after the sanitizer's runtime (gamerun_slow_storage.h).

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef int (*FlushFn)(int fd);

// The next definition after this library: the C library's, or a sanitizer's
// that calls it.
static int CallNext(const char* name, int fd) {
  const FlushFn next = (FlushFn)dlsym(RTLD_NEXT, name);
  if (next == NULL) {
    errno = ENOSYS;
    return -1;
  }
  return next(fd);
}

static void NoteFlush(const char* path, size_t length) {
  const char* mark = getenv("SLOW_FSYNC_MARK");
  if (mark == NULL || *mark == '\0') return;
  const int fd = open(mark, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char line[4097];
  memcpy(line, path, length);
  line[length] = '\n';
  // One write, so that a reader never sees half a line.
  if (write(fd, line, length + 1) < 0) {
  }
  close(fd);
}

static void SleepMs(long ms) {
  struct timespec left = {ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

// The sleep of a flush of fd, if its file is one to slow.
static void SlowDown(int fd) {
  const char* msText = getenv("SLOW_FSYNC_MS");
  if (msText == NULL) return;
  char link[64];
  char path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, path, sizeof path - 1);
  if (length < 0) return;
  path[length] = '\0';
  const char* match = getenv("SLOW_FSYNC_MATCH");
  if (match != NULL && *match != '\0' && strstr(path, match) == NULL) return;
  const int saved = errno;
  NoteFlush(path, (size_t)length);
  SleepMs(strtol(msText, NULL, 10));
  errno = saved;
}

int fsync(int fd) {
  SlowDown(fd);
  return CallNext("fsync", fd);
}

int fdatasync(int fd) {
  SlowDown(fd);
  return CallNext("fdatasync", fd);
}
