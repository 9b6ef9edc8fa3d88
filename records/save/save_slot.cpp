// Save slots and the challenge results file.

#include "records/save/save_slot.h"

#include "core/globals/global_order.h"
#include "core/log/report_log.h"
#include "core/text/str_format.h"
#include "records/project/path_table.h"
#include "records/record/record_file.h"
#include "records/save/format_number.h"
#include "records/save/play_mode.h"

namespace {

// Valid slot numbers are 0 to 98.
bool IsSaveSlot(int32_t slot) { return slot >= 0 && slot < kSaveSlotCount; }

// Only statuses other than Ok and Missing reach this function, so anything that is not TooNew is
// reported as damaged.
const char* UnreadableReason(eRecordFile status) {
  return status == eRecordFile::TooNew ? "written by a newer version" : "damaged";
}

}  // namespace

VP_GLOBAL(kGlobalSaveSlots, cVector<cSaveSlotInfo> g_SaveSlots)(kSaveSlotCount);

// m_bUsed is the only registered field; the unreadable flag and the time are set from outside.
void cSaveSlotInfo::RegisterFields(int32_t /*nVersion*/) {
  ResetFieldTables();
  AddIntField(&m_bUsed);
}

void cSaveSlotInfo::Set(const cSaveData& data) {
  m_bUsed = 1;
  m_bUnreadable = 0;
  m_stTime = data.m_stSaveTime;
}

std::string cSaveSlotInfo::TimeText() const {
  // The unreadable mark takes precedence over used. An unused slot gives empty text, and both
  // other cases end in a newline.
  if (m_bUnreadable) return "----/--/-- --:--\n";
  if (!m_bUsed) return "";
  return StrFormatLimited(kFormatTextLimit, "%04d/%02d/%02d %02d:%02d\n", m_stTime.wYear,
                          m_stTime.wMonth, m_stTime.wDay, m_stTime.wHour, m_stTime.wMinute);
}

void MakeSaveSlotPath(std::string& out, int32_t n) {
  std::string number;
  // Slot n is numbered n + 1 with two digits, so slot 0 gives "01" and slot 98 gives "99".
  FormatNumber(number, n + 1, 2, 1, 0);
  StrFormat(out, "%s%s.dat", g_PathTable[kPathStorySlotPrefix], number.c_str());
}

void LoadSaveSlotHeaders(cVector<cSaveSlotInfo>& slots) {
  // One scratch record is reused for every slot, and only its save time is read. Set is called
  // only after an Ok load, so a failed load cannot leak into a header.
  cSaveData scratch;
  std::string path;
  for (int32_t n = 0; n < slots.VectorSize(); ++n) {
    cSaveSlotInfo& info = slots.CheckedVectorAt(n);
    MakeSaveSlotPath(path, n);
    cRecordInFile file = OpenRecordFile(path);
    // Both flags are cleared for every slot, so marks left by an earlier scan do not survive.
    info.m_bUsed = 0;
    info.m_bUnreadable = 0;
    const eRecordFile status = LoadRootRecord(file, scratch);
    CloseRecordFile(file);
    if (status == eRecordFile::Ok) {
      info.Set(scratch);
    } else if (status != eRecordFile::Missing) {
      info.m_bUnreadable = 1;
      ReportLog("%s: %s, the save slot is kept as it is", path.c_str(), UnreadableReason(status));
    }
  }
}

int cSaveData::SaveSlot(int32_t slot, cVector<cSaveSlotInfo>& slots) {
  if (!IsSaveSlot(slot)) return 0;
  std::string path;
  MakeSaveSlotPath(path, slot);
  // The time is stamped before writing so that the file holds it. It is put back on failure so the
  // record still matches the file on disk.
  const SAVETIME previous = m_stSaveTime;
  m_stSaveTime = CurrentLocalTime();
  if (!SaveUserRecord(*this, path)) {
    m_stSaveTime = previous;
    return 0;
  }
  // The header is refreshed only after the write succeeded.
  slots.CheckedVectorAt(slot).Set(*this);
  return 1;
}

int cSaveData::SaveSlot(int32_t slot) { return SaveSlot(slot, g_SaveSlots); }

int cSaveData::LoadSlot(int32_t slot) {
  if (!IsSaveSlot(slot)) return 0;
  std::string path;
  MakeSaveSlotPath(path, slot);
  if (!LoadFromFile(path)) return 0;
  // The lives rule runs only after a successful load. A failed load leaves the record as it was.
  ApplyLivesRule(kPlayModeStory);
  return 1;
}

eRecordFile cSaveData::LoadChallengeStatus() {
  const eRecordFile status = LoadFromFileStatus(g_PathTable[kPathChallengeSave]);
  if (status == eRecordFile::Ok) ApplyLivesRule(kPlayModeChallenge);
  return status;
}

int cSaveData::LoadChallenge() { return LoadChallengeStatus() == eRecordFile::Ok ? 1 : 0; }

int cSaveData::SaveChallenge() { return SaveUserRecord(*this, g_PathTable[kPathChallengeSave]); }

void cSaveData::ApplyLivesRule(int32_t playMode) {
  // Infinite lives in the mode's settings override everything. Otherwise only a stored infinite
  // count is replaced by the mode's start lives; for example, 3 lives stay 3.
  if (Settings().m_InfiniteLives.CheckedVectorAt(playMode)) {
    m_nStartLives = kInfiniteLives;
    m_nLives = kInfiniteLives;
  } else if (m_nLives == kInfiniteLives) {
    m_nLives = Settings().m_StartLives.CheckedVectorAt(playMode);
  }
}
