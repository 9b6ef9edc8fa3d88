// The editor link: the three notifications as the editor's socket receives
// them, and silence (never a wait or an error) without an editor.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <future>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/window/editor_link.h"
#include "core/log/report_log.h"
#include "platform/ui/main_window.h"
#include "support/temp_dir.h"

namespace {

// The editor's end: a bound datagram socket read without waiting.
class cEditorSocket {
 public:
  explicit cEditorSocket(const std::string& path) {
    m_nFd = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(m_nFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  ~cEditorSocket() { close(m_nFd); }

  std::vector<std::array<int32_t, 3>> Received() {
    std::vector<std::array<int32_t, 3>> all;
    unsigned char datagram[64];
    for (;;) {
      const ssize_t got = recv(m_nFd, datagram, sizeof datagram, MSG_DONTWAIT);
      if (got < 0) break;
      EXPECT_EQ(got, 12);
      std::array<int32_t, 3> values{};
      for (int v = 0; v < 3; ++v) {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(datagram[4 * v + i]) << (8 * i);
        values[v] = static_cast<int32_t>(bits);
      }
      all.push_back(values);
    }
    return all;
  }

 private:
  int m_nFd = -1;
};

class EditorLinkTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv(kEditorSocketVariable);
    SetEditorLink(nullptr);
    g_MainWindow.m_hWnd = nullptr;
  }
};

TEST_F(EditorLinkTest, TheEditorsSocketReceivesStartAndBothEnds) {
  TempDir dir;
  const std::string path = dir.file("editor.sock");
  cEditorSocket editor(path);
  setenv(kEditorSocketVariable, path.c_str(), 1);
  SetEditorLink(nullptr);

  const int32_t self = static_cast<int32_t>(getpid());
  g_MainWindow.m_hWnd = g_hWnd;  // the window exists
  NotifyEditorStart();
  NotifyEditorEnd(0);  // a failed start: the window still there
  g_MainWindow.m_hWnd = nullptr;  // WM_DESTROY has let it go
  NotifyEditorEnd(1);

  const std::vector<std::array<int32_t, 3>> expected = {{1, 1, self}, {0, 0, self}, {0, 1, 0}};
  EXPECT_EQ(editor.Received(), expected);
}

// Sends every notification on a thread of its own: true when all of them
// returned within the watchdog's generous bound. Otherwise the editor's queue is
// drained so that the blocked sender can finish.
bool NotificationsReturn(cEditorSocket& editor) {
  std::promise<void> done;
  std::future<void> returned = done.get_future();
  std::thread sender([&] {
    NotifyEditorStart();
    NotifyEditorEnd(0);
    NotifyEditorEnd(1);
    done.set_value();
  });
  const bool ok = returned.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  while (!ok && returned.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) editor.Received();
  sender.join();
  return ok;
}

// Fills the editor's queue from another socket until it takes no more.
std::size_t FillQueue(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const unsigned char filler[12] = {9, 9, 9, 9};
  std::size_t sent = 0;
  while (sendto(fd, filler, sizeof filler, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&address),
                sizeof address) == static_cast<ssize_t>(sizeof filler)) {
    ++sent;
  }
  close(fd);
  return sent;
}

// Without an editor that takes them, the notifications are lost: every call
// returns without waiting, no socket gets a datagram, and the report log stays
// empty (a test play without the editor is the usual case, not a fault).
TEST_F(EditorLinkTest, NoEditorLosesTheMessagesSilently) {
  TempDir dir;
  ASSERT_EQ(OpenReportLog(dir.file("Report_Game.txt").c_str()), 1);
  // A path one byte too long for sun_path whose first bytes name a listening
  // socket: cut short, it would reach that socket.
  const std::size_t longest = sizeof(sockaddr_un::sun_path) - 1;
  const std::size_t folder = dir.path().string().size() + 1;
  ASSERT_LT(folder, longest);
  const std::string near = dir.file(std::string(longest - folder, 'n'));
  cEditorSocket nearEditor(near);
  const std::string full = dir.file("full.sock");
  cEditorSocket fullEditor(full);
  const std::size_t queued = FillQueue(full);
  ASSERT_GT(queued, 0u);

  struct Case {
    const char* what;
    const char* variable;  // null: not set
  };
  const std::string nobody = dir.file("nobody.sock");
  const std::string tooLong = near + "x";
  const Case cases[] = {
      {"no variable", nullptr},
      {"an empty variable", ""},
      {"a socket nobody listens on", nobody.c_str()},
      {"a name too long for a socket", tooLong.c_str()},
      {"an editor that does not read", full.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.variable == nullptr) {
      unsetenv(kEditorSocketVariable);
    } else {
      setenv(kEditorSocketVariable, c.variable, 1);
    }
    SetEditorLink(nullptr);
    g_MainWindow.m_hWnd = g_hWnd;
    EXPECT_TRUE(NotificationsReturn(fullEditor)) << "a notification waited for the editor";
    g_MainWindow.m_hWnd = nullptr;
  }
  EXPECT_TRUE(nearEditor.Received().empty());
  EXPECT_EQ(fullEditor.Received().size(), queued) << "only the filler, none of the notifications";
  EXPECT_FALSE(std::filesystem::exists(nobody)) << "sending made no socket";
  EXPECT_EQ(ReadFileBytes(dir.path() / "Report_Game.txt"), "");
}

}  // namespace
