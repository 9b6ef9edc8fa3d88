// The saved window placement: its file layout, the fit into the display's usable
// bounds when it is loaded, and the close's save that never replaces a newer
// version's file.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/window/window_pos.h"
#include "records/record/record_file.h"
#include "records/record/record_test_env.h"
#include "support/temp_dir.h"

namespace {

using cPlacement = std::array<int32_t, 5>;  // x, y, width, height, maximised

// Flattens a placement in cPlacement order so that each test can compare all five fields with one
// EXPECT_EQ.
cPlacement Values(const cWindowPos& pos) {
  return {pos.m_nX, pos.m_nY, pos.m_nWidth, pos.m_nHeight, pos.m_bMaximised};
}

cWindowPos PosOf(const cPlacement& p) {
  cWindowPos pos;
  pos.Set(p[0], p[1], p[2], p[3], p[4]);
  return pos;
}

// Serialises the placement with SaveRecordImage at the given version (g_nDataVersion unless
// stated) and returns the bytes as a string, so a case can write it with WriteFileBytes or patch
// it with replace.
std::string ImageOf(const cPlacement& p, int32_t version = g_nDataVersion) {
  cWindowPos pos = PosOf(p);
  const std::vector<uint8_t> image = SaveRecordImage(pos, version);
  return std::string(image.begin(), image.end());
}

class WindowPosTest : public RecordTest {};

TEST_F(WindowPosTest, IsFiveInt32sZeroAtFirst) {
  cWindowPos pos;
  EXPECT_EQ(Values(pos), (cPlacement{0, 0, 0, 0, 0}));
  pos.Set(-5, 6, 700, 500, 1);
  const std::vector<uint8_t> image = SaveRecordImage(pos, 836);
  // The fields are little-endian int32s: 836 is 0x0344, so its bytes are 0x44, 0x03, and -5 is
  // 0xfffffffb in two's complement.
  const std::vector<uint8_t> expected = {
      0x44, 0x03, 0, 0,        // version 836
      5, 0, 0, 0,              // five fields
      0xfb, 0xff, 0xff, 0xff,  // x -5
      6, 0, 0, 0,              // y
      0xbc, 0x02, 0, 0,        // width 700
      0xf4, 0x01, 0, 0,        // height 500
      1, 0, 0, 0,              // maximised
      0, 0, 0, 0,              // no strings
  };
  EXPECT_EQ(image, expected);
  // Each table entry declares a single 4-byte value, which matches the five 4-byte slots in the
  // image.
  for (const FIELDDATA& field : pos.FieldTable()) {
    EXPECT_EQ(field.bySize, 4);
    EXPECT_EQ(field.nCount, 1);
  }
}

TEST_F(WindowPosTest, LoadFitsThePlacementIntoTheUsableBounds) {
  // The int32 extremes check that moving a window from an extreme saved position into the bounds
  // does not overflow.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // A display right of the main one, its usable area below a 24-pixel bar.
  const RECT bounds{1280, 24, 2560, 1024};
  // RECT is left, top, right, bottom, so the usable area is 1280 wide and 1000 high. In the case
  // "past the right and bottom edges", x becomes 2560 - 640 = 1920 and y becomes 1024 - 480 = 544.
  // A size of 1281 is wider than 1280, so it falls back to 640 x 480.
  struct cCase {
    const char* name;
    cPlacement saved;
    cPlacement loaded;
  } cases[] = {
      {"inside: kept", {1300, 100, 800, 600, 1}, {1300, 100, 800, 600, 1}},
      {"negative: to the near edges", {-50, -30, 640, 480, 0}, {1280, 24, 640, 480, 0}},
      {"past the right and bottom edges: pulled back whole",
       {2500, 1000, 640, 480, 0}, {1920, 544, 640, 480, 0}},
      {"saved on a bigger display far away", {kMax, kMax, 640, 480, 0}, {1920, 544, 640, 480, 0}},
      {"the most negative position", {kMin, kMin, 640, 480, 0}, {1280, 24, 640, 480, 0}},
      {"size 0: 640 x 480", {1400, 200, 0, 0, 0}, {1400, 200, 640, 480, 0}},
      {"one side 0: 640 x 480", {1400, 200, 800, 0, 0}, {1400, 200, 640, 480, 0}},
      {"negative size: 640 x 480", {1400, 200, -800, -600, 0}, {1400, 200, 640, 480, 0}},
      {"size 100000: 640 x 480, placed as that", {2000, 900, 100000, 100000, 1},
       {1920, 544, 640, 480, 1}},
      {"one pixel wider than the bounds: 640 x 480", {1280, 24, 1281, 600, 0},
       {1280, 24, 640, 480, 0}},
      {"exactly the bounds: kept at their corner", {1500, 500, 1280, 1000, 0},
       {1280, 24, 1280, 1000, 0}},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rewrites Window.dat, so no case reads a file that an earlier case left behind.
    WriteFileBytes(Path("Window.dat"), ImageOf(c.saved));
    cWindowPos pos;
    EXPECT_EQ(pos.Load(Path("Window.dat"), bounds), 1);
    EXPECT_EQ(Values(pos), c.loaded);
  }
}

TEST_F(WindowPosTest, AFileThatCannotBeLoadedLeavesThePlacementAlone) {
  const RECT bounds{0, 0, 1920, 1080};
  const std::string whole = ImageOf({10, 20, 800, 600, 0});
  struct cCase {
    const char* name;
    const char* file;
    // A 17-byte cut keeps the 8-byte header and two fields, plus one byte of the third. The
    // field-count case patches bytes 4 to 7 to 6. The version case patches the first two bytes to
    // 0x45, 0x03, which is 837.
    std::string bytes;  // the file's content; nothing written when empty
  } cases[] = {
      {"missing", "none.dat", ""},
      {"three bytes", "Window.dat", whole.substr(0, 3)},
      {"cut inside the fields", "Window.dat", whole.substr(0, 17)},
      {"a field count of 6", "Window.dat", whole.substr(0, 4) + std::string("\6\0\0\0", 4) + whole.substr(8)},
      {"written by version 837", "Window.dat", ImageOf({10, 20, 800, 600, 0}, 836).replace(0, 2, "\x45\x03")},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The "missing" case has empty bytes, so none.dat is never written and Load finds no file.
    if (!c.bytes.empty()) WriteFileBytes(Path(c.file), c.bytes);
    cWindowPos pos;
    // Non-zero values are set beforehand, so a failed Load that read or fitted anything would show
    // up in the comparison.
    pos.Set(1, 2, 3, 4, 1);
    EXPECT_EQ(pos.Load(Path(c.file), bounds), 0);
    EXPECT_EQ(Values(pos), (cPlacement{1, 2, 3, 4, 1})) << "neither loaded nor fitted";
  }
}

TEST_F(WindowPosTest, TheCloseSavesUnlessANewerVersionWroteTheFile) {
  cWindowPos pos = PosOf({30, 40, 800, 600, 1});
  // With no file yet, the save goes through, and the later Load reads the same five values back
  // without logging anything.
  ASSERT_EQ(SaveWindowPos(pos, Path("Window.dat")), 1) << "no file yet";
  cWindowPos read;
  ASSERT_EQ(read.Load(Path("Window.dat"), RECT{0, 0, 1920, 1080}), 1);
  EXPECT_EQ(Values(read), (cPlacement{30, 40, 800, 600, 1}));
  EXPECT_TRUE(ReportLines().empty());

  std::string newer = ImageOf({10, 20, 800, 600, 0});
  newer.replace(0, 2, "\x45\x03");  // version 837
  // The trailing text stands for data that only the newer version understands. The file must
  // survive byte for byte.
  newer += "what version 837 keeps";
  WriteFileBytes(Path("Window.dat"), newer);
  EXPECT_EQ(SaveWindowPos(pos, Path("Window.dat")), 0);
  EXPECT_EQ(ReadFileBytes(Path("Window.dat")), newer);
  // The refusal is reported once, and the report line names the file.
  const std::vector<std::string> lines = ReportLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Window.dat"), std::string::npos) << lines[0];
}

}  // namespace
