/*
 * Loads and saves the boot-setting record through the generic record-file calls, using the boot
 * path from the path table when none is given. A load is followed by forcing the renderer into 0
 * or 1; a save first refuses a file marked as too new.
 */
#include "records/options/boot_setting.h"

#include <string>

#include "core/globals/global_order.h"
#include "core/log/report_log.h"
#include "records/project/path_table.h"
#include "records/record/record_file.h"

VP_GLOBAL(kGlobalBootSetting, cBootSetting g_BootSetting);

cBootSetting::cBootSetting() {
  ClearFields();
  m_nRenderer = 1;
}

void cBootSetting::RegisterFields(int32_t) {
  ResetFieldTables();
  AddIntField(&m_nRenderer);
  AddIntField(&m_bNoAsk);
}

bool cBootSetting::Load(cRecordReader& reader) {
  if (!cRecord::Load(reader)) return false;
  if (m_nRenderer != 0 && m_nRenderer != 1) m_nRenderer = 0;
  return true;
}

eRecordFile LoadBootSetting(cBootSetting& setting, std::string_view path) {
  return setting.LoadFromFileStatus(path);
}

eRecordFile LoadBootSetting(cBootSetting& setting) { return LoadBootSetting(setting, g_PathTable[kPathBoot]); }

int SaveBootSetting(cBootSetting& setting, std::string_view path) {
  // Checked before SaveToFile so that the newer file is never replaced; the caller gets the same 0
  // as for a failed write.
  if (IsRecordFileTooNew(path)) {
    ReportLog("%s : written by a newer version; not overwritten", std::string(path).c_str());
    return 0;
  }
  return setting.SaveToFile(path);
}

int SaveBootSetting(cBootSetting& setting) { return SaveBootSetting(setting, g_PathTable[kPathBoot]); }
