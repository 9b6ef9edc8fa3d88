#include "app/window/window_pos.h"

#include <algorithm>
#include <string>

#include "core/log/report_log.h"
#include "platform/ui/window.h"
#include "records/project/path_table.h"
#include "records/record/record_file.h"

cWindowPos g_WindowPos;

cWindowPos::cWindowPos() { ClearFields(); }

void cWindowPos::RegisterFields(int32_t) {
  ResetFieldTables();
  AddIntField(&m_nX);
  AddIntField(&m_nY);
  AddIntField(&m_nWidth);
  AddIntField(&m_nHeight);
  AddIntField(&m_bMaximised);
}

void cWindowPos::Set(int32_t x, int32_t y, int32_t width, int32_t height, int32_t maximised) {
  m_nX = x;
  m_nY = y;
  m_nWidth = width;
  m_nHeight = height;
  m_bMaximised = maximised;
}

int cWindowPos::Load(std::string_view path, const RECT& bounds) {
  if (!LoadFromFile(path)) return 0;
  FitInto(bounds);
  return 1;
}

void cWindowPos::FitInto(const RECT& bounds) {
  // In 64 bits: a damaged file may hold any int32, and so may the bounds' span.
  const int64_t areaWidth = int64_t{bounds.right} - bounds.left;
  const int64_t areaHeight = int64_t{bounds.bottom} - bounds.top;
  if (m_nWidth < 1 || m_nHeight < 1 || m_nWidth > areaWidth || m_nHeight > areaHeight) {
    m_nWidth = kWindowPosDefaultWidth;
    m_nHeight = kWindowPosDefaultHeight;
  }
  // Brought to the bounds' edges first, which changes no result of the clamp but
  // keeps its pos + extent from overflowing on a far-away saved position.
  m_nX = ClampIntoArea(std::max(std::min(m_nX, bounds.right), bounds.left), m_nWidth, bounds.left,
                       bounds.right);
  m_nY = ClampIntoArea(std::max(std::min(m_nY, bounds.bottom), bounds.top), m_nHeight, bounds.top,
                       bounds.bottom);
}

int SaveWindowPos(cWindowPos& pos, std::string_view path) {
  if (IsRecordFileTooNew(path)) {
    const std::string name(path);
    ReportLog("%s: written by a newer version, left as it is", name.c_str());
    return 0;
  }
  return pos.SaveToFile(path);
}

int SaveWindowPos() { return SaveWindowPos(g_WindowPos, g_PathTable[kPathWindow]); }
