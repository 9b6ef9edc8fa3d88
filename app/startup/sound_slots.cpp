/*
 * Fills the file table for the sound slots: the system sound names first, then the database's
 * sounds from entry 1 on. The slot table is only resized to match. The number of project sounds is
 * then passed to SetProjectSoundCount.
 */
#include "app/startup/sound_slots.h"

#include <algorithm>
#include <string>

#include "core/log/report_log.h"
#include "core/thread/sound_request.h"
#include "records/database/database.h"
#include "records/settings/system_data.h"

namespace {

// Each entry is reset first, so fields set for an earlier slot or an earlier build never carry
// over.
void Name(SOUNDFILEDATA& file, const std::string& name, int32_t slot) {
  file = SOUNDFILEDATA{};
  file.nCount = 1;
  file.nVolume = 0;
  file.nExtra = 1;
  if (!CopySoundPath(file.szPath, name.c_str())) {
    ReportLog("Sound slot %d: the file name is too long (%zu bytes); the slot stays silent", slot, name.size());
  }
}

}  // namespace

void BuildSoundSlots(const cSystemData& settings, const cDatabase& database, cVector<SOUNDFILEDATA>& files,
                     cVector<DSSOUNDDATA>& slots) {
  const int32_t sounds = database.m_Sounds.VectorSize();
  // Entry 0 is excluded from the count. Five database entries give 4 project sounds and
  // kSystemSoundCount + 4 slots. An empty database gives 0, not -1, so count is never below
  // kSystemSoundCount.
  const int32_t projectSounds = std::max(sounds - 1, 0);
  const int32_t count = kSystemSoundCount + projectSounds;
  files.assign(static_cast<std::size_t>(count), SOUNDFILEDATA{});
  slots.assign(static_cast<std::size_t>(count), DSSOUNDDATA{});
  for (int32_t i = 0; i < kSystemSoundCount; ++i) {
    // The settings always hold 17 names once loaded; a shorter list leaves
    // the rest silent rather than reading past it.
    const std::string name = i < settings.m_SystemSounds.VectorSize() ? settings.m_SystemSounds.CheckedVectorAt(i) : "";
    Name(files.CheckedVectorAt(i), name, i);
  }
  // Database entry n goes to slot kProjectSoundSlotBase + n, and entry 0 is skipped because it
  // names no sound.
  for (int32_t n = 1; n < sounds; ++n) {
    Name(files.CheckedVectorAt(kProjectSoundSlotBase + n), database.m_Sounds.CheckedVectorAt(n).m_strFile,
         kProjectSoundSlotBase + n);
  }
  SetProjectSoundCount(projectSounds);
}
