#include "platform/ui/message_box_end.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>

#include "core/mesbox/mesbox.h"

namespace {

std::atomic<pid_t> g_showingThread{0};

constexpr useconds_t kLookAgainUs = 10000;
constexpr int kLooks = 500;

// The box's processes inherit the program's blocked close signals, and the
// program's own signal would only reach the watcher: they get SIGKILL, which
// leaves nothing of theirs behind (the display server drops their window).
void KillChildrenOf(pid_t thread) {
  std::ifstream children("/proc/self/task/" + std::to_string(thread) + "/children");
  pid_t child = 0;
  while (children >> child) {
    if (child > 0) kill(child, SIGKILL);
  }
}

}  // namespace

void EndMessageBoxes() {
  EndMesBoxes();
  // A box being opened may not have its process yet: look again until the
  // box has gone.
  for (int look = 0; look < kLooks; ++look) {
    const pid_t thread = g_showingThread.load();
    if (thread == 0) return;
    KillChildrenOf(thread);
    usleep(kLookAgainUs);
  }
}

bool MessageBoxesEnded() { return MesBoxesEnded(); }

void AllowMessageBoxes() { AllowMesBoxes(); }

cOpenMessageBox::cOpenMessageBox() { g_showingThread = gettid(); }

cOpenMessageBox::~cOpenMessageBox() { g_showingThread = 0; }
