#pragma once
// The link to the editor that started a test play. The editor is told when
// the player has started and when it ends, each as (data, value, window):
// start (1, 1, this process), end after a failed start (0, 0, this process),
// end after a normal close (0, 1, 0: the window is gone by then).
//
// Without an editor the link does nothing. When GAME_EDITOR_SOCKET names a
// Unix datagram socket, each notification is one 12-byte datagram of three
// little-endian int32 in that order. A notification nobody receives is lost
// without a word, as the editor's own messages always were.

#include <cstdint>
#include <memory>
#include <string>

class cEditorLink {
 public:
  virtual ~cEditorLink() = default;
  virtual void Send(int32_t dwData, int32_t value, int32_t window) {
    (void)dwData;
    (void)value;
    (void)window;
  }
};

class cDatagramEditorLink : public cEditorLink {
 public:
  explicit cDatagramEditorLink(std::string socketPath) : m_strSocketPath(std::move(socketPath)) {}
  void Send(int32_t dwData, int32_t value, int32_t window) override;

 private:
  std::string m_strSocketPath;
};

// The variable that names the editor's socket.
constexpr const char* kEditorSocketVariable = "GAME_EDITOR_SOCKET";

// The link in use: made from the environment on first use unless one was set.
cEditorLink& EditorLink();
// Replaces the link (the harness records, tests check); null goes back to
// the environment's.
void SetEditorLink(std::unique_ptr<cEditorLink> link);

// The start of a test play; sent right after the window exists.
void NotifyEditorStart();
// The end, with 0 after a failed start and 1 after a normal close. Carries
// this process's id while the main window still exists, else 0.
void NotifyEditorEnd(int32_t value);
