/*
 * Holds the player's options record with its load-time clamping, its load and save wrappers that
 * default to the options path, and the table that turns a volume step into an attenuation. Loading
 * runs the base record load and then clamps the three table indices. Saving goes through
 * SaveUserRecord.
 */
#include "records/options/option_data.h"

#include <algorithm>
#include <iterator>

#include "core/globals/global_order.h"
#include "records/project/path_table.h"
#include "records/record/record_file.h"

namespace {

// Attenuation per volume step: a curve that the ear hears as even steps.
constexpr int32_t kSeVolumeTable[kSeVolumeSteps] = {
    -10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0,
};

// Needs count of at least 1, because std::clamp with hi below lo is undefined. With count 11, 12
// gives 10 and -3 gives 0.
int32_t ClampIndex(int32_t value, int32_t count) { return std::clamp(value, 0, count - 1); }

}  // namespace

VP_GLOBAL(kGlobalOptionData, cOptionData g_OptionData);

cOptionData::cOptionData() {
  ClearFields();
  m_bBgm = 1;
  m_nSeVolume = 7;
  m_strRankingName = "aaa";
}

void cOptionData::RegisterFields(int32_t) {
  ResetFieldTables();
  AddIntField(&m_nPalette);
  AddIntField(&m_bBgm);
  AddIntField(&m_nSeVolume);
  AddIntField(&m_nRankingEntryMode);
  AddStringField(&m_strRankingName);
}

bool cOptionData::Load(cRecordReader& reader) {
  if (!cRecord::Load(reader)) return false;
  // m_bBgm is left as it is: any value other than 0 already means music on.
  ClampToRanges();
  return true;
}

void cOptionData::ClampToRanges() {
  m_nPalette = ClampIndex(m_nPalette, kPaletteOptionCount);
  m_nSeVolume = ClampIndex(m_nSeVolume, kSeVolumeSteps);
  m_nRankingEntryMode = ClampIndex(m_nRankingEntryMode, kRankingEntryModeCount);
}

eRecordFile LoadOptionData(cOptionData& options, std::string_view path) {
  return options.LoadFromFileStatus(path);
}

eRecordFile LoadOptionData(cOptionData& options) {
  return LoadOptionData(options, g_PathTable[kPathOption]);
}

int SaveOptionData(cOptionData& options, std::string_view path) {
  return SaveUserRecord(options, path);
}

int SaveOptionData(cOptionData& options) { return SaveOptionData(options, g_PathTable[kPathOption]); }

int32_t SeVolumeAttenuation(int32_t step) {
  // Ties the table's length to kSeVolumeSteps at compile time, so changing the step count without
  // the table fails to build.
  static_assert(std::size(kSeVolumeTable) == kSeVolumeSteps);
  // Step 3 reads -1300; step 12 is clamped to 10 and reads 0.
  return kSeVolumeTable[ClampIndex(step, kSeVolumeSteps)];
}
