// The palette option of 8-bit mode (the blend table and the recoloured
// palette it loads in a project folder) and the palette animation: the
// Direct3D tints, the 8-bit colour cycle and the bouncing level under them.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/palette_animation.h"
#include "app/scenes/palette_option.h"
#include "core/mesbox/mesbox.h"
#include "platform/dd/blend_table.h"
#include "platform/dd/device_records.h"
#include "platform/dd/palette.h"
#include "records/settings/system_data.h"
#include "support/temp_dir.h"
#include "support/display/display_fixture.h"
#include "tools/sample/media/bmp_writer.h"

namespace {

namespace fs = std::filesystem;

// The palette picture's colour of entry i.
cRgb FileColour(int32_t i) {
  return {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 37)};
}

// The blend table of option n.
std::string BlendTable(int32_t option) {
  std::string table(kBlendTableSize, '\0');
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<char>((i * 7 + static_cast<size_t>(option)) & 255);
  return table;
}

// A project folder with the palette picture and the blend tables of the
// options asked for, made the current folder.
class PaletteOptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::create_directories(dir_.path() / "bmp" / "plt");
    fs::create_directories(dir_.path() / "bmp" / "hbt");
    cPalette256 palette;
    for (int32_t i = 0; i < 256; ++i) palette[static_cast<size_t>(i)] = FileColour(i);
    const std::vector<uint8_t> bytes = EncodeBmp8(cIndexedImage(16, 24, 1), palette);
    WriteFileBytes(dir_.path() / "bmp" / "plt" / "Palette.bmp", std::string(bytes.begin(), bytes.end()));
    fs::current_path(dir_.path());
  }
  void TearDown() override {
    SetMesBoxAnswerer(nullptr);
    fs::current_path(previous_);
  }

  // After the display is set up: it answers the boxes on its own until then.
  void RecordBoxes() {
    SetMesBoxAnswerer([this](const std::string& text, const std::string&, unsigned) {
      boxes_.push_back(text);
      return 1;
    });
  }

  void WriteTable(int32_t option) {
    char name[16];
    std::snprintf(name, sizeof name, "hbt%02d.dat", option);
    WriteFileBytes(dir_.path() / "bmp" / "hbt" / name, BlendTable(option));
  }

  TempDir dir_;
  fs::path previous_;
  std::vector<std::string> boxes_;
};

bool SameColour(const PALETTEENTRY& entry, const cRgb& colour) {
  return entry.peRed == colour.r && entry.peGreen == colour.g && entry.peBlue == colour.b;
}

// Entry i of the recoloured palette, worked out from the picture's colours.
cRgb OptionColour(int32_t option, int32_t i) {
  if (i < 16 || i > 207) return FileColour(i);
  if (option < 12) {
    // Entry i moved option x 16 places toward the end, wrapping in 16..207.
    return FileColour(16 + (i - 16 - option * 16 + 192) % 192);
  }
  return FileColour((option - 11) * 16 + (i - 16) % 16);
}

TEST_F(PaletteOptionTest, EightBitsLoadsTheTableAndRecoloursEntries0To254) {
  ScopedDisplay display({0, 8, 0});
  ASSERT_TRUE(display.ok());
  RecordBoxes();
  for (const int32_t option : {0, 5, 12, 23}) {
    SCOPED_TRACE(option);
    WriteTable(option);
    ASSERT_EQ(ApplyPaletteOption(option), 1);
    EXPECT_TRUE(boxes_.empty());
    const std::string table = BlendTable(option);
    EXPECT_TRUE(std::equal(g_BlendTable.begin(), g_BlendTable.end(), table.begin(),
                           [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
    EXPECT_EQ(g_PaletteWork, g_Palette);
    const auto& shown = g_lpDDPalette->Entries();
    for (int32_t i = 0; i < 256; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(SameColour(g_Palette[static_cast<size_t>(i)], OptionColour(option, i)));
      // Entry 255 is never part of a scheme: the display keeps the picture's.
      EXPECT_TRUE(SameColour(shown[static_cast<size_t>(i)], OptionColour(option, i)));
    }
  }
}

TEST_F(PaletteOptionTest, OtherModesReadNoFile) {
  const cDisplayMode modes[] = {{1, 32, 1}, {1, 16, 0}, {0, 16, 0}, {0, 32, 1}};
  g_BlendTable.fill(9);
  const std::array<PALETTEENTRY, 256> before = g_Palette;
  for (const cDisplayMode& mode : modes) {
    SCOPED_TRACE(mode.Name());
    ScopedDisplay display(mode);
    ASSERT_TRUE(display.ok());
    RecordBoxes();
    EXPECT_EQ(ApplyPaletteOption(7), 1);  // its table does not even exist
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(g_BlendTable[1234], 9);
    EXPECT_EQ(g_Palette, before);
  }
}

TEST_F(PaletteOptionTest, AMissingTableIsReportedAndFails) {
  ScopedDisplay display({0, 8, 0});
  ASSERT_TRUE(display.ok());
  RecordBoxes();
  WriteTable(3);
  ASSERT_EQ(ApplyPaletteOption(3), 1);
  const std::array<PALETTEENTRY, 256> shown = g_lpDDPalette->Entries();
  EXPECT_EQ(ApplyPaletteOption(7), 0);
  EXPECT_EQ(boxes_, std::vector<std::string>{"bmp\\hbt\\hbt07.dat の読み込みに失敗！"});
  EXPECT_EQ(g_lpDDPalette->Entries(), shown);
  EXPECT_EQ(g_BlendTable[5], static_cast<uint8_t>(BlendTable(3)[5]));

  // The palette picture gone: 0 without a box.
  boxes_.clear();
  fs::remove(dir_.path() / "bmp" / "plt" / "Palette.bmp");
  EXPECT_EQ(ApplyPaletteOption(3), 0);
  EXPECT_TRUE(boxes_.empty());
}

TEST(PaletteOptionRecolourTest, OptionsOutsideTheSchemesChangeNothing) {
  for (const int32_t option : {-1, 24, 27, 1000}) {
    SCOPED_TRACE(option);
    std::array<PALETTEENTRY, 256> palette{};
    for (int32_t i = 0; i < 256; ++i) palette[static_cast<size_t>(i)].peRed = static_cast<uint8_t>(i);
    const std::array<PALETTEENTRY, 256> before = palette;
    RecolourPalette(palette.data(), option);
    EXPECT_EQ(palette, before);
  }
}

TEST(PingPongTest, TheLevelTurnsBeforeEitherEnd) {
  int32_t level = 0;
  int32_t falling = 0;
  std::vector<int32_t> levels;
  std::vector<int32_t> falls;
  for (int32_t i = 0; i < 34; ++i) {
    levels.push_back(level);
    if (PingPong(&level, &falling, 16, 0, 255) != 0) falls.push_back(i);
  }
  std::vector<int32_t> expected;
  for (int32_t l = 0; l <= 240; l += 16) expected.push_back(l);
  for (int32_t l = 240; l >= 16; l -= 16) expected.push_back(l);
  expected.push_back(16);
  expected.push_back(32);
  expected.push_back(48);
  EXPECT_EQ(levels, expected);
  EXPECT_EQ(falls, std::vector<int32_t>{30});
}

// The project's step is the user's data: out of a colour byte's range it is
// held to it, and the level never leaves 0..255.
TEST(PingPongTest, AStepOutsideAByteIsHeldToIt) {
  const struct {
    int32_t step;
    int32_t heldAs;
  } rows[] = {{-16, 0}, {300, 255}, {-2147483647 - 1, 0}, {2147483647, 255}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.step);
    int32_t level = 0, falling = 0;
    int32_t heldLevel = 0, heldFalling = 0;
    for (int32_t i = 0; i < 1000; ++i) {
      const int32_t result = PingPong(&level, &falling, row.step, 0, 255);
      ASSERT_EQ(result, PingPong(&heldLevel, &heldFalling, row.heldAs, 0, 255));
      ASSERT_EQ(level, heldLevel);
      ASSERT_GE(level, 0);
      ASSERT_LE(level, 255);
    }
  }
}

class PaletteAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPaletteAnimation();
    saved_ = {g_SystemData.m_nColourCycleStep, g_SystemData.m_bPaletteAnimation};
    g_SystemData.m_nColourCycleStep = 16;
    g_SystemData.m_bPaletteAnimation = 1;
  }
  void TearDown() override {
    g_SystemData.m_nColourCycleStep = saved_[0];
    g_SystemData.m_bPaletteAnimation = saved_[1];
    ResetPaletteAnimation();
  }

  std::array<int32_t, 2> saved_{};
};

constexpr uint32_t Argb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

TEST_F(PaletteAnimationTest, Direct3DTintsFollowTheLevelBeforeItsStep) {
  ScopedDisplay display({1, 32, 1});
  ASSERT_TRUE(display.ok());
  std::vector<uint32_t> levels;
  std::vector<uint32_t> entry9;
  for (int32_t call = 1; call <= 64; ++call) {
    AnimatePalette();
    levels.push_back(g_AnimTintTable[1].dwColor & 0xFF);
    entry9.push_back(g_AnimTintTable[9].dwColor);
    if (call == 16) {
      // Level 240, before its turn.
      const uint32_t l = 240;
      const cAnimTint expected[] = {
          {0, 0},
          {Argb(l, l, l), D3DTOP_ADD},
          {Argb(l, l, l), D3DTOP_SUBTRACT},
          {Argb(l, 0, 0), D3DTOP_ADD},
          {Argb(0, l, 0), D3DTOP_ADD},
          {Argb(0, 0, l), D3DTOP_ADD},
          {Argb(l, l, 0), D3DTOP_ADD},
          {Argb(l, 0, l >> 2), D3DTOP_ADD},
          {Argb(l >> 2, 0, l), D3DTOP_ADD},
          {Argb(l, 0, 0), D3DTOP_ADD},
      };
      for (int32_t i = 0; i < kTintGroupCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_AnimTintTable[static_cast<size_t>(i)].dwColor, expected[i].dwColor);
        EXPECT_EQ(g_AnimTintTable[static_cast<size_t>(i)].nColorOp, expected[i].nColorOp);
      }
    }
  }
  EXPECT_EQ(std::vector<uint32_t>(levels.begin(), levels.begin() + 18),
            (std::vector<uint32_t>{0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240, 240, 224}));
  // Entry 9 turns red, green, blue, yellow with each completed fall (the
  // 31st and 61st calls end one).
  EXPECT_EQ(entry9[30], Argb(16, 0, 0));
  EXPECT_EQ(entry9[31], Argb(0, 16, 0));
  EXPECT_EQ(entry9[60], Argb(0, 16, 0));
  EXPECT_EQ(entry9[61], Argb(0, 0, 16));
}

// Entries 208..239: eight groups of four, each turned one place on every
// sixth call.
std::array<PALETTEENTRY, 256> Cycled(const std::array<PALETTEENTRY, 256>& palette) {
  std::array<PALETTEENTRY, 256> out = palette;
  for (size_t first = 208; first < 240; first += 4) {
    for (size_t k = 0; k < 4; ++k) out[first + k] = palette[first + (k + 1) % 4];
  }
  return out;
}

TEST_F(PaletteAnimationTest, EightBitsCyclesTheDisplayOnEverySixthCall) {
  ScopedDisplay display({0, 8, 0});
  ASSERT_TRUE(display.ok());
  std::array<PALETTEENTRY, 256> colours{};
  for (int32_t i = 0; i < 256; ++i) colours[static_cast<size_t>(i)] = {static_cast<uint8_t>(i), 1, 2, 0};
  g_PaletteWork = colours;
  g_lpDDPalette->SetEntries(0, 256, colours.data());
  std::array<PALETTEENTRY, 256> expected = colours;
  for (int32_t call = 1; call <= 18; ++call) {
    SCOPED_TRACE(call);
    AnimatePalette();
    if (call % 6 == 0) expected = Cycled(expected);
    EXPECT_EQ(g_lpDDPalette->Entries(), expected);
    EXPECT_EQ(g_PaletteWork, expected);
  }
  EXPECT_EQ(g_AnimTintTable[1].dwColor, 0u);  // no tints without Direct3D

  // The project's switch off: nothing moves.
  g_SystemData.m_bPaletteAnimation = 0;
  for (int32_t call = 1; call <= 12; ++call) AnimatePalette();
  EXPECT_EQ(g_lpDDPalette->Entries(), expected);
}

TEST_F(PaletteAnimationTest, DirectDrawAboveEightBitsDoesNothing) {
  ScopedDisplay display({0, 32, 1});
  ASSERT_TRUE(display.ok());
  const std::array<PALETTEENTRY, 256> before = g_PaletteWork;
  for (int32_t call = 1; call <= 12; ++call) AnimatePalette();
  EXPECT_EQ(g_PaletteWork, before);
  EXPECT_EQ(g_AnimTintTable[1].dwColor, 0u);
}

}  // namespace
