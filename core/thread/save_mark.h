#pragma once
// Marks a worker as inside a save that replaces a file: from the moment its
// temporary exists until the temporary has been renamed over the old file (or
// dropped). A close that gives up on a busy worker still waits, longer, for
// one inside a save (app/window/worker_stop.h): abandoned there, the program
// would end with the new content in the temporary and the old file kept.
// cAtomicFile holds a mark for the life of its temporary.
//
//   cSaveMark mark = cSaveMark::OnThisThread();   // the temporary exists
//   ...write, flush, rename...
//   mark.End();                                    // or at the mark's end
//
// A mark made on a thread no cThread runs (the window thread, a test's) marks
// nothing: the close waits only for workers.

#include <atomic>
#include <memory>

// The marks alive on one worker. Its cThread owns it and reads it from the
// thread that stops the worker; shared, so that a mark never outlives it.
class cSaveMarks {
 public:
  bool Any() const { return m_nLive.load() > 0; }

 private:
  friend class cSaveMark;
  std::atomic<int> m_nLive{0};
};

// The calling thread's marks: set by the thread's entry, null elsewhere.
void SetCurrentSaveMarks(std::shared_ptr<cSaveMarks> marks);

class cSaveMark {
 public:
  cSaveMark() = default;  // marks nothing
  // Marks the calling thread until End or the mark's end.
  static cSaveMark OnThisThread();
  ~cSaveMark() { End(); }
  cSaveMark(cSaveMark&& other) noexcept;
  cSaveMark& operator=(cSaveMark&& other) noexcept;
  cSaveMark(const cSaveMark&) = delete;
  cSaveMark& operator=(const cSaveMark&) = delete;

  void End();

 private:
  std::shared_ptr<cSaveMarks> m_lpMarks;
};
