/*
 * Routes the start and end notices for the editor through one link: EditorLink builds it on first
 * use from GAME_EDITOR_SOCKET, as a datagram sender or a do-nothing link, unless SetEditorLink has
 * put one in. Each Send opens its own socket, sends one datagram and closes it.
 */
#include "app/window/editor_link.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/ui/main_window.h"

namespace {

// A null slot makes the next EditorLink build the link from the environment again.
std::unique_ptr<cEditorLink>& LinkSlot() {
  static std::unique_ptr<cEditorLink> link;
  return link;
}

// Little-endian: 258 becomes bytes 02 01 00 00.
void PutInt32(unsigned char* out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

int32_t ThisWindow() { return g_MainWindow.m_hWnd != nullptr ? static_cast<int32_t>(getpid()) : 0; }

}  // namespace

void cDatagramEditorLink::Send(int32_t dwData, int32_t value, int32_t window) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The zeroed address keeps a terminating NUL only for a path shorter than sun_path; an empty or
  // longer path drops the notice.
  if (m_strSocketPath.empty() || m_strSocketPath.size() >= sizeof address.sun_path) return;
  std::memcpy(address.sun_path, m_strSocketPath.data(), m_strSocketPath.size());
  unsigned char datagram[12];
  PutInt32(datagram, dwData);
  PutInt32(datagram + 4, value);
  PutInt32(datagram + 8, window);
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  // Never waits for an editor that does not read: the message is lost instead.
  (void)sendto(fd, datagram, sizeof datagram, MSG_DONTWAIT | MSG_NOSIGNAL,
               reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(fd);
}

cEditorLink& EditorLink() {
  std::unique_ptr<cEditorLink>& link = LinkSlot();
  if (!link) {
    const char* socketPath = std::getenv(kEditorSocketVariable);
    // An empty variable counts as unset.
    if (socketPath != nullptr && *socketPath != '\0') {
      link = std::make_unique<cDatagramEditorLink>(socketPath);
    } else {
      link = std::make_unique<cEditorLink>();
    }
  }
  return *link;
}

void SetEditorLink(std::unique_ptr<cEditorLink> link) { LinkSlot() = std::move(link); }

void NotifyEditorStart() { EditorLink().Send(1, 1, ThisWindow()); }

void NotifyEditorEnd(int32_t value) { EditorLink().Send(0, value, ThisWindow()); }
