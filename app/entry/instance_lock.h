#pragma once
// One running copy per project folder. The copy that runs holds an exclusive
// flock on "Game.lock" in the project folder for its whole life, with its
// process id written inside. A second start asks whether to restart: on Yes
// the running copy gets SIGTERM, its normal close (no prompt, the placement
// saved, the threads joined), and this copy waits for the lock. Nothing is
// ever killed, and the holder's id is trusted only when it is this program
// running in this folder; a holder that is not is left alone and this copy
// starts without the lock. A running copy that ended by itself before the
// answer left the lock free: this copy takes it.
//
//   cInstanceLock lock;
//   if (lock.Acquire(".") == eInstanceLock::Quit) return 0;
//   ... the report log may be opened now: no other copy writes it

#include <string>

enum class eInstanceLock {
  Held,         // this copy runs
  Quit,         // the user kept the running copy, or it could not be closed (said in a box)
  Unavailable,  // the lock file cannot be opened (a read-only folder): the program goes on without it
  Unidentified,  // after Yes: the holder is no running copy of this program here; it goes on without it
};

class cInstanceLock {
 public:
  cInstanceLock() = default;
  ~cInstanceLock() { Release(); }
  cInstanceLock(const cInstanceLock&) = delete;
  cInstanceLock& operator=(const cInstanceLock&) = delete;

  // folder: the project folder. waitMs: how long a holder asked to close may
  // take before this copy gives up.
  eInstanceLock Acquire(const std::string& folder, int waitMs = 5000);
  void Release();
  bool IsHeld() const { return m_nFd >= 0 && m_bHeld; }

 private:
  bool TryLock();
  void WriteOwnId();
  int ReadHolderId() const;

  int m_nFd = -1;
  bool m_bHeld = false;
};

// The lock file's name inside the project folder.
constexpr const char* kInstanceLockFile = "Game.lock";

// Whether process pid is this program (same executable) running in folder.
bool IsThisProgramIn(int pid, const std::string& folder);
