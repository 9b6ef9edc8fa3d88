#pragma once
// cBootSetting: the renderer chosen in the start-up dialog and whether to ask
// again, kept in user_data\Boot.dat. Start-up reads it only when System.ini
// leaves the renderer open.
//
// The file is the record alone: int32 data version, int32 field count 2, the
// two int32 members in declaration order, int32 string count 0 (20 bytes).

#include <cstdint>
#include <string_view>

#include "records/record/record.h"

class cBootSetting : public cRecordOf<cBootSetting> {
 public:
  int32_t m_nRenderer = 1;  // 1 Direct3D, 0 DirectDraw
  int32_t m_bNoAsk = 0;     // 1: start with m_nRenderer without asking

  // Direct3D, and ask.
  cBootSetting();

  void RegisterFields(int32_t nVersion) override;
  // The record, then a renderer other than 0 or 1 becomes 0: the dialog must
  // show a choice, and that choice is what start-up runs.
  bool Load(cRecordReader& reader) override;
};

// The renderer choice, loaded at start-up.
extern cBootSetting g_BootSetting;

// Loads the file (user_data\Boot.dat unless another path is given). Ok when
// loaded; otherwise why not (Missing, TooNew, Damaged), and setting is then
// exactly as it was, so a fresh record keeps its defaults.
eRecordFile LoadBootSetting(cBootSetting& setting, std::string_view path);
eRecordFile LoadBootSetting(cBootSetting& setting);

// Writes the file: 1 when written. 0 when it cannot be written (the old file is
// kept) or the file there was written by a newer version of the program: that
// file is left exactly as it is and one report-log line names it.
int SaveBootSetting(cBootSetting& setting, std::string_view path);
int SaveBootSetting(cBootSetting& setting);
