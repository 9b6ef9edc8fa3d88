/*
 * Checks PlayCursorSound against the mixed output. Slot 1 holds a constant wave, so each
 * overlapping play adds kLevel to the left sample, and the first mixed frame after a call counts
 * the plays. SetUp writes the wave and loads it into a two-slot list swapped in for the program's
 * own. TearDown releases that list and swaps the original back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/menus/menu_cursor.h"
#include "core/log/log_fixture.h"
#include "platform/sound/audio_output.h"
#include "platform/sound/sound_effects.h"
#include "platform/sound/sound_slots.h"
#include "platform/sound/wave_fixtures.h"

namespace {

// Two overlapping plays sum to 2000, well inside int16.
constexpr int16_t kLevel = 1000;

// Slot 1 of g_SoundSlots holds a constant wave with room for overlapping
// plays; the test mixes the output itself.
class CursorSoundTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    g_AudioOutput.SetDeviceless(true);
    ASSERT_TRUE(DS_Init(g_hWnd, 22050, 8, 1));
    WaveShape shape;
    shape.data = ConstantPcm16(kLevel, 400);
    const std::vector<uint8_t> bytes = BuildWave(shape);
    WriteFileBytes(dir_.path() / "cursor.wav", std::string(bytes.begin(), bytes.end()));
    files_.resize(2);
    ASSERT_TRUE(CopySoundPath(files_.CheckedVectorAt(1).szPath, dir_.file("cursor.wav").c_str()));
    // Four buffers let the two plays of a diagonal sound at the same time.
    files_.CheckedVectorAt(1).nCount = 4;
    saved_.swap(g_SoundSlots);
    g_SoundSlots.resize(2);
    DSCreateSounds(&g_SoundSlots, &files_, 0);
  }
  void TearDown() override {
    DS_Release();
    for (DSSOUNDDATA& slot : g_SoundSlots) DSReleaseSound(&slot);
    g_SoundSlots.swap(saved_);
    g_AudioOutput.SetDeviceless(false);
    LogFixture::TearDown();
  }

  // The left channel of the next mixed frame.
  int16_t NextLeft() {
    int16_t frame[2] = {};
    // Mixes one frame of two samples; the left one is returned.
    g_AudioOutput.Mixer().Mix(frame, 1);
    return frame[0];
  }

  cVector<SOUNDFILEDATA> files_;
  cVector<DSSOUNDDATA> saved_;
};

TEST_F(CursorSoundTest, EachSelectedAxisThatMovedPlaysTheSlotOnce) {
  // These are direction bits. In the cases, axes 1 selects the horizontal moves, 2 the vertical
  // and 3 both.
  constexpr int16_t kLeft = 1, kRight = 2, kUp = 4, kDown = 8;
  struct Case {
    const char* name;
    int16_t dir;
    int32_t axes;
    int32_t plays;
  };
  const Case cases[] = {
      {"horizontal axis, left", kLeft, 1, 1},
      {"horizontal axis, down only", kDown, 1, 0},
      {"vertical axis, up", kUp, 2, 1},
      {"vertical axis, right only", kRight, 2, 0},
      {"both axes, a diagonal", kRight | kDown, 3, 2},
      {"both axes, one direction", kUp, 3, 1},
      {"vertical axis, a diagonal", kLeft | kUp, 2, 1},
      {"no move", 0, 3, 0},
      {"no axis", kRight | kDown, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayCursorSound(c.dir, c.axes, 1);
    // A diagonal with both axes selected plays twice: 2 x 1000 = 2000.
    EXPECT_EQ(NextLeft(), kLevel * c.plays);
    // Let the plays run out before the next case.
    for (int i = 0; i < 500; ++i) NextLeft();
  }
}

}  // namespace
