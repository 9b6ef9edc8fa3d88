// The sound slots: system sounds first, database sound n in slot n + 16, and
// no slot written past the tables however small the database is.

#include <gtest/gtest.h>

#include <string>

#include "app/startup/sound_slots.h"
#include "records/database/database.h"
#include "records/settings/system_data.h"

namespace {

// Slot count is 17 plus the database sounds after entry 0. With 4 sounds, entries 1 to 3 fill
// slots 17 to 19, giving 20; with 0 or 1 sound it stays 17.
TEST(SoundSlotsTest, SystemSoundsThenDatabaseSoundsFromTheSecondEntry) {
  struct Case {
    int databaseSounds;
    int32_t slots;
  };
  // An empty database, one holding only entry 0, and three sounds.
  for (const Case& c : {Case{0, 17}, Case{1, 17}, Case{4, 20}}) {
    SCOPED_TRACE(c.databaseSounds);
    cSystemData settings;
    settings.m_SystemSounds.assign(17, "");
    // Each of the 17 system sounds gets its own path, so the checks can tell which slot holds
    // which source.
    for (int i = 0; i < 17; ++i) settings.m_SystemSounds.CheckedVectorAt(i) = "wave\\sys" + std::to_string(i) + ".wav";
    cDatabase database;
    database.m_Sounds.resize(static_cast<std::size_t>(c.databaseSounds));
    for (int n = 0; n < c.databaseSounds; ++n) {
      database.m_Sounds.CheckedVectorAt(n).m_strFile = "wave\\db" + std::to_string(n) + ".wav";
    }
    cVector<SOUNDFILEDATA> files;
    cVector<DSSOUNDDATA> slots;
    BuildSoundSlots(settings, database, files, slots);
    ASSERT_EQ(files.VectorSize(), c.slots);
    EXPECT_EQ(slots.VectorSize(), c.slots);
    EXPECT_STREQ(files.CheckedVectorAt(0).szPath, "wave\\sys0.wav");
    EXPECT_STREQ(files.CheckedVectorAt(16).szPath, "wave\\sys16.wav");
    // The loop starts at 1 because database entry 0 never gets a slot.
    for (int n = 1; n < c.databaseSounds; ++n) {
      const SOUNDFILEDATA& file = files.CheckedVectorAt(16 + n);
      EXPECT_EQ(std::string(file.szPath), "wave\\db" + std::to_string(n) + ".wav");
      // Each database slot is expected to carry count 1, volume 0 and extra 1.
      EXPECT_EQ(file.nCount, 1);
      EXPECT_EQ(file.nVolume, 0);
      EXPECT_EQ(file.nExtra, 1);
    }
  }
}

TEST(SoundSlotsTest, ANameTooLongForItsSlotLeavesTheSlotSilent) {
  cSystemData settings;
  settings.m_SystemSounds.assign(17, "wave\\a.wav");
  cDatabase database;
  database.m_Sounds.resize(3);
  // A 300-character name does not fit in szPath.
  database.m_Sounds.CheckedVectorAt(1).m_strFile = std::string(300, 'x');
  database.m_Sounds.CheckedVectorAt(2).m_strFile = "wave\\b.wav";
  cVector<SOUNDFILEDATA> files;
  cVector<DSSOUNDDATA> slots;
  BuildSoundSlots(settings, database, files, slots);
  // The overlong entry still takes its slot, left empty, so entry 2 lands in slot 18 and the total
  // stays 17 plus 2.
  ASSERT_EQ(files.VectorSize(), 19);
  EXPECT_STREQ(files.CheckedVectorAt(17).szPath, "");
  EXPECT_STREQ(files.CheckedVectorAt(18).szPath, "wave\\b.wav");
}

}  // namespace
