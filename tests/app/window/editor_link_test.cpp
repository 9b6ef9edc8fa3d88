// The editor link: the three notifications as the editor's socket receives
// them, and silence (never a wait or an error) without an editor.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/window/editor_link.h"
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

TEST_F(EditorLinkTest, NoEditorLosesTheMessagesSilently) {
  TempDir dir;
  // Named but nobody listens, a name too long for a socket, and none at all.
  for (const std::string& path : {dir.file("nobody.sock"), std::string(200, 'x'), std::string()}) {
    SCOPED_TRACE(path.size());
    if (path.empty()) {
      unsetenv(kEditorSocketVariable);
    } else {
      setenv(kEditorSocketVariable, path.c_str(), 1);
    }
    SetEditorLink(nullptr);
    NotifyEditorStart();
    NotifyEditorEnd(1);
  }
}

}  // namespace
