/*
 * Counts the live save marks of each worker. A mark taken on a thread whose marks are set raises
 * that thread's shared counter. End, the destructor or a move-assignment lowers it, and only once
 * per mark, because a moved-from mark holds nothing.
 */
#include "core/thread/save_mark.h"

#include <utility>

namespace {
thread_local std::shared_ptr<cSaveMarks> t_saveMarks;
}  // namespace

void SetCurrentSaveMarks(std::shared_ptr<cSaveMarks> marks) { t_saveMarks = std::move(marks); }

cSaveMark cSaveMark::OnThisThread() {
  cSaveMark mark;
  mark.m_lpMarks = t_saveMarks;
  if (mark.m_lpMarks) mark.m_lpMarks->m_nLive.fetch_add(1);
  return mark;
}

cSaveMark::cSaveMark(cSaveMark&& other) noexcept : m_lpMarks(std::move(other.m_lpMarks)) {}

cSaveMark& cSaveMark::operator=(cSaveMark&& other) noexcept {
  if (this != &other) {
    End();
    m_lpMarks = std::move(other.m_lpMarks);
  }
  return *this;
}

void cSaveMark::End() {
  if (!m_lpMarks) return;
  m_lpMarks->m_nLive.fetch_sub(1);
  m_lpMarks.reset();
}
