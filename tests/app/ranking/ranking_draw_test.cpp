// The ranking table and the result panel: their layout lists read against
// the positions and texts they must have, and a few pixels of the drawing in
// each kind of display.

#include "app/ranking/ranking_draw.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "app/ini/system_ini.h"
#include "app/run_state.h"
#include "app/scenes/scene_manager.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/device_records.h"
#include "platform/dd/fonts.h"
#include "platform/dd/palette.h"
#include "platform/dd/pixel_format.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_tables.h"
#include "records/ranking/ranking.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"
#include "support/display/font_fixture.h"

namespace {

// The origin passed to every layout and drawing call; the expected positions are given as offsets
// from it.
constexpr int32_t kX = 100;
constexpr int32_t kY = 40;

// Fills places from firstPlace onward, one place per value, marking each valid and naming it
// "ab0", "ab1" and so on. Every other place keeps its default entry.
cRankingTable TableWith(const std::vector<int32_t>& values, int32_t firstPlace = 0) {
  cRankingTable table;
  for (std::size_t i = 0; i < values.size(); ++i) {
    cRankingEntry& entry = table.m_Entries.CheckedVectorAt(firstPlace + static_cast<int32_t>(i));
    entry.m_bValid = 1;
    entry.m_strName = "ab" + std::to_string(i);
    entry.m_nValue = values[i];
  }
  return table;
}

std::vector<cRankingItem> OfKind(const cRankingLayout& layout, eRankingItem kind) {
  std::vector<cRankingItem> items;
  for (const cRankingItem& item : layout) {
    if (item.nKind == kind) items.push_back(item);
  }
  return items;
}

// Only a Text item at exactly (x, y) matches, and the first one found is returned.
std::optional<cRankingItem> TextAt(const cRankingLayout& layout, int32_t x, int32_t y) {
  for (const cRankingItem& item : layout) {
    if (item.nKind == eRankingItem::Text && item.x == x && item.y == y) return item;
  }
  return std::nullopt;
}

std::vector<std::pair<int32_t, int32_t>> PointerPositions(const cRankingLayout& layout) {
  std::vector<std::pair<int32_t, int32_t>> positions;
  for (const cRankingItem& item : OfKind(layout, eRankingItem::Pointer)) positions.emplace_back(item.x, item.y);
  return positions;
}

// View points lpSettings at the fixture's settings_, so a test can change settings_ and lay out
// again to see the effect. Each view uses play mode 1.
class RankingLayoutTest : public ::testing::Test {
 protected:
  cRankingView View(int32_t english = 0, int32_t fontSymbol = 1) {
    cRankingView view;
    view.lpSettings = &settings_;
    view.nPlayMode = 1;
    view.nEnglish = english;
    view.bFontSymbol = fontSymbol;
    return view;
  }
  cSystemData settings_;
};

}  // namespace

TEST_F(RankingLayoutTest, HeadingNamesTheCategoryInTheChosenLanguage) {
  struct Row {
    int32_t english;
    int32_t fastFont;
    int32_t table;
    const char* text;
    int32_t symbol;
  };
  // Only english 1 gives the English heading, as the row with 2 shows. The heading's symbol flag
  // is 0 only when English and the fast font are both on. The table index picks the category: 0 is
  // score, 1 remaining time, 4 remaining SP.
  const Row rows[] = {
      {0, 0, 0, "ランキング    スコア", 1},
      {0, 1, 0, "ランキング    スコア", 1},  // no letters to protect
      {1, 0, 1, "Ranking     残り時間", 1},
      {1, 1, 1, "Ranking     残り時間", 0},
      {2, 1, 4, "ランキング    残りSP", 1},  // only 1 means English
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    settings_.m_bFastFont = row.fastFont;
    // Even an empty table yields at least the window and the heading, with the window placed one
    // dot inside the origin.
    const cRankingLayout layout = LayoutRankingTable(cRankingTable(), kX, kY, row.table, -1, View(row.english));
    ASSERT_GE(layout.size(), 2u);
    EXPECT_EQ(layout[0].nKind, eRankingItem::Window);
    EXPECT_EQ(std::make_tuple(layout[0].x, layout[0].y, layout[0].w, layout[0].h),
              std::make_tuple(kX + 1, kY + 1, 270, 350));
    const std::optional<cRankingItem> heading = TextAt(layout, kX, kY);
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->strText, row.text);
    EXPECT_EQ(heading->bSymbol, row.symbol);
  }
}

TEST_F(RankingLayoutTest, PlacesShowNumberNameAndRightAlignedValue) {
  settings_.m_bFastFont = 1;
  const cRankingLayout layout = LayoutRankingTable(TableWith({100, 90, 5}), kX, kY, 0, -1, View());
  // Each digit is 16 dots wide, so "100" at +144, "90" at +160 and "5" at +176 all end at kX +
  // 192: the values are right-aligned.
  const int32_t valueX[] = {kX + 144, kX + 160, kX + 176};
  const char* values[] = {"100", "90", "5"};
  for (int32_t place = 0; place < 3; ++place) {
    SCOPED_TRACE(place);
    const int32_t row = kY + 16 * (place + 1);
    const auto rank = TextAt(layout, kX + 16, row);
    const auto name = TextAt(layout, kX + 64, row);
    const auto value = TextAt(layout, valueX[place], row);
    ASSERT_TRUE(rank && name && value);
    EXPECT_EQ(rank->strText, std::to_string(place + 1));
    EXPECT_EQ(name->strText, "ab" + std::to_string(place));
    EXPECT_EQ(name->bSymbol, 0);  // letters stay letters
    EXPECT_EQ(value->strText, values[place]);
    EXPECT_EQ(value->bSymbol, 1);
  }
  // With the fast font off, the names also get the symbol flag set.
  settings_.m_bFastFont = 0;
  EXPECT_EQ(TextAt(LayoutRankingTable(TableWith({100}), kX, kY, 0, -1, View()), kX + 64, kY + 16)->bSymbol, 1);
}

TEST_F(RankingLayoutTest, ClearTimeAndEmptyPlaces) {
  struct Row {
    const char* what;
    cRankingTable table;
    int32_t tableIndex;
    std::vector<std::tuple<int32_t, int32_t, std::string>> values;  // x, y, text
    std::size_t texts;  // heading and hint included
  };
  // 6543 as a clear time reads as hundredths: 65.43 seconds becomes "01:05.43". The text counts
  // are the heading and hint (2), plus rank, name and value for each filled place.
  const Row rows[] = {
      {"clear time", TableWith({6543}), 2, {{kX + 144, kY + 16, "01:05.43"}}, 5},
      {"empty table", cRankingTable(), 0, {}, 2},
      // Place 0 empty: the width comes from its value 0, one digit.
      {"first place empty", TableWith({100}, 1), 0, {{kX + 16 * (9 + 1 - 3), kY + 32, "100"}}, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const cRankingLayout layout = LayoutRankingTable(row.table, kX, kY, row.tableIndex, -1, View());
    EXPECT_EQ(OfKind(layout, eRankingItem::Text).size(), row.texts);
    for (const auto& [x, y, text] : row.values) {
      const auto item = TextAt(layout, x, y);
      ASSERT_TRUE(item) << x << ", " << y;
      EXPECT_EQ(item->strText, text);
    }
  }
}

TEST_F(RankingLayoutTest, SwitchHintOnlyWithMoreThanOneTableAndPointer) {
  // The switch hint is entry 25 of the settings' text list.
  const std::string& hint = settings_.m_TextList.CheckedVectorAt(25);
  struct Row {
    const char* what;
    std::vector<uint8_t> flags;
    int32_t enabled;
    bool hint;
  };
  const Row rows[] = {{"five tables", {1, 1, 1, 1, 1}, 1, true},
                      {"two tables", {0, 1, 0, 0, 1}, 1, true},
                      {"one table", {0, 0, 1, 0, 0}, 1, false},
                      {"rankings off", {1, 1, 1, 1, 1}, 0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The hint depends on mode 1's flag list: it appears only when at least two tables are flagged
    // and the list is enabled.
    cFlagList& list = settings_.m_ModeFlagList.CheckedVectorAt(1);
    list.m_Flags.assign(row.flags.begin(), row.flags.end());
    list.m_bEnabled = row.enabled;
    const cRankingLayout layout = LayoutRankingTable(TableWith({1}), kX, kY, 0, -1, View());
    // 13 characters, below the 20 places.
    const auto item = TextAt(layout, kX + 136 - 8 * 13, kY + 16 * 20 + 16);
    EXPECT_EQ(item.has_value(), row.hint);
    if (item) {
      EXPECT_EQ(item->strText, hint);
    }
  }
  struct PointerRow {
    int32_t place;
    std::vector<std::pair<int32_t, int32_t>> at;
  };
  // A pointer at place p is expected at (kX, kY + 16 * (p + 1)), so place 19 lands on the
  // twentieth row. Place -1 draws no pointer.
  for (const PointerRow& row : {PointerRow{0, {{kX, kY + 16}}}, PointerRow{19, {{kX, kY + 16 * 20}}},
                                PointerRow{-1, {}}}) {
    SCOPED_TRACE(row.place);
    EXPECT_EQ(PointerPositions(LayoutRankingTable(TableWith({1}), kX, kY, 0, row.place, View())), row.at);
  }
}

// A place of -1 marks a category that was not ranked. Categories 1 and 4 are ranked at places 2
// and 0, and the pointer goes on each ranked line whatever its place number.
TEST_F(RankingLayoutTest, ResultPanelShowsTheRankedCategoriesWithPointersOnTheirLines) {
  cResultPanelInput input;
  input.values = {12345, 300, 6543, 7, 8};
  input.stageSwitches = {1, 1, 1, 1, 1};
  input.places = {-1, 2, -1, -1, 0};
  cFlagList& flags = settings_.m_ModeFlagList.CheckedVectorAt(1);
  flags.m_Flags = {1, 1, 1, 1, 1};

  // Five lines: N 5 ("クリア時間"), W 8 (the clear time).
  cRankingLayout layout = LayoutResultPanel(kX, kY, input, View());
  ASSERT_FALSE(layout.empty());
  // Unlike the table, the panel's window starts at the origin itself. Its width is (widest value 8
  // + widest name 5 + 3) * 16 and its height is 16 per line.
  EXPECT_EQ(std::make_tuple(layout[0].x, layout[0].y, layout[0].w, layout[0].h),
            std::make_tuple(kX, kY, (8 + 5 + 3) * 16, 5 * 16));
  const char* names[] = {"スコア", "残り時間", "クリア時間", "残りHP", "残りSP"};
  const char* values[] = {"12345", "300", "01:05.43", "7", "8"};
  for (int32_t line = 0; line < 5; ++line) {
    SCOPED_TRACE(line);
    ASSERT_TRUE(TextAt(layout, kX + 16, kY + 16 * line));
    EXPECT_EQ(TextAt(layout, kX + 16, kY + 16 * line)->strText, names[line]);
    // The values column starts at kX + 32 + 16 * N, where N = 5 is the widest name here.
    ASSERT_TRUE(TextAt(layout, kX + 32 + 16 * 5, kY + 16 * line));
    EXPECT_EQ(TextAt(layout, kX + 32 + 16 * 5, kY + 16 * line)->strText, values[line]);
  }
  // Each pointer beside its own category: remaining time and SP.
  EXPECT_EQ(PointerPositions(layout), (std::vector<std::pair<int32_t, int32_t>>{{kX, kY + 16}, {kX, kY + 64}}));

  struct Row {
    const char* what;
    std::vector<uint8_t> modeFlags;
    cVector<int32_t> switches;
    int32_t freeStage;
    int32_t windowWidth;  // 0: nothing drawn
    std::vector<std::pair<int32_t, int32_t>> pointers;
  };
  const Row rows[] = {
      {"only lines 1 and 4", {0, 1, 0, 0, 1}, {1, 1, 1, 1, 1}, 0, (3 + 4 + 3) * 16, {{kX, kY}, {kX, kY + 16}}},
      {"the stage ranks 1 and 4", {1, 1, 1, 1, 1}, {0, 1, 0, 0, 1}, 0, (3 + 4 + 3) * 16, {{kX, kY}, {kX, kY + 16}}},
      {"a ranked line not shown has no pointer", {1, 0, 1, 0, 0}, {1, 1, 1, 1, 1}, 0, (8 + 5 + 3) * 16, {}},
      {"score and clear time", {1, 0, 1, 0, 0}, {1, 1, 1, 0, 0}, 0, (8 + 5 + 3) * 16, {}},
      {"no line", {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, 0, 0, {}},
      {"no switch", {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, 0, 0, {}},
      {"a FreeStage run shows a line the mode hides", {0, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, 1, (3 + 4 + 3) * 16,
       {{kX, kY}}},
      {"a short switch list shows what it has", {1, 1, 1, 1, 1}, {0, 1}, 0, (3 + 4 + 3) * 16, {{kX, kY}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    flags.m_Flags.assign(row.modeFlags.begin(), row.modeFlags.end());
    input.stageSwitches = row.switches;
    input.bFreeStage = row.freeStage;
    layout = LayoutResultPanel(kX, kY, input, View());
    // A width of 0 means no line is shown, and then the layout must be empty.
    if (row.windowWidth == 0) {
      EXPECT_TRUE(layout.empty());
      continue;
    }
    ASSERT_FALSE(layout.empty());
    EXPECT_EQ(layout[0].w, row.windowWidth);
    EXPECT_EQ(PointerPositions(layout), row.pointers);
  }
}

namespace {

// The globals the drawing reads, put back afterwards.
class RankingDrawTest : public ::testing::TestWithParam<cDisplayMode> {
 protected:
  // The drawing reads global state, so SetUp saves the settings and the English flag, and TearDown
  // restores them and resets the other globals the test sets.
  void SetUp() override {
    savedSettings_ = g_SystemData;
    savedEnglish_ = g_SystemIni.English;
    g_SceneManager.m_nPlayMode = 1;
  }
  void TearDown() override {
    g_SystemData = savedSettings_;
    g_SystemIni.English = savedEnglish_;
    g_bFreeStage = 0;
    g_Stage.m_ResultSwitches.assign(kStageResultSwitches, 1);
    g_SaveData.m_nResultScore = 0;
    g_SceneManager.m_nPlayMode = 0;
  }

  cSystemData savedSettings_;
  int32_t savedEnglish_ = 0;
};

// The palette entry's colour as opaque ARGB, for comparing against surfaces that are not 8-bit.
uint32_t PaletteArgb(int32_t index) {
  const PALETTEENTRY& e = g_Palette[static_cast<std::size_t>(index)];
  return 0xFF000000u | (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
}

// The colour at (x, y) is palette entry index: the index itself at 8 bits.
::testing::AssertionResult HasColour(DDSURFACEDATA& sd, int32_t x, int32_t y, int32_t index, int32_t bpp) {
  // An 8-bit surface holds palette indices, so the index itself is compared; any other depth
  // compares ARGB.
  const uint32_t got = bpp == 8 ? PixelAt(sd, x, y) : ArgbAt(sd, x, y);
  const uint32_t want = bpp == 8 ? static_cast<uint32_t>(index) : PaletteArgb(index);
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << std::hex << got << ", not " << want;
}

constexpr int32_t kPointerColour = 77;

// Accessory.bmp: transparent but for the pointer cell at (16, 48).
void MakeAccessory(DDSURFACEDATA& sd) {
  ASSERT_TRUE(DDCreateSurface(&sd, 64, 64, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  const ePixelFormat format = sd.Pixels()->Format();
  // The transparent value is 0 when lpDTCon is set, and g_dwColorKey otherwise.
  const uint32_t transparent = lpDTCon != nullptr ? 0u : g_dwColorKey;
  // The pointer's pixel in the surface's own format: the index itself at P8, or the palette colour
  // converted.
  const uint32_t pointer =
      format == ePixelFormat::kP8 ? kPointerColour : ArgbToPixel(PaletteArgb(kPointerColour), format);
  for (int32_t y = 0; y < 64; ++y) {
    for (int32_t x = 0; x < 64; ++x) {
      // The one opaque cell is 16 by 16, covering x 16 to 31 and y 48 to 63.
      const bool cell = x >= 16 && x < 32 && y >= 48 && y < 64;
      SetPixel(sd, x, y, cell ? pointer : transparent);
    }
  }
}

}  // namespace

TEST_P(RankingDrawTest, WindowCornerAndPointerWhereTheListSays) {
  const cDisplayMode mode = GetParam();
  cFontWorld world(mode, 640, 480);
  ASSERT_TRUE(world.ok());
  // Font 1 and Accessory.bmp go before the display does.
  struct Release {
    // As a destructor this runs on every way out of the test, including a failed ASSERT; since it
    // is declared after world, it runs before world is torn down.
    ~Release() {
      g_Fonts[1].Release();
      DDReleaseSurface(&g_SDTable[kBmpAccessory]);
    }
  } release;
  world.CreateFont(g_Fonts[1], 0, true);
  MakeAccessory(g_SDTable[kBmpAccessory]);

  cRanking ranking;
  ranking.m_Tables.CheckedVectorAt(0).Insert("abc", 100);
  ranking.m_Tables.CheckedVectorAt(0).Insert("abd", 90);
  g_SystemData.m_bFastFont = 1;
  g_Fonts[1].bSymbol = 1;
  // This draws table 0 with the pointer at place 1. The two inserted entries fill places 0 and 1,
  // so the pointer's row is kY + 16 * 2.
  DrawRankingTable(ranking, &world.dst, kX, kY, 0, 1);
  // Drawing must leave font 1's symbol flag as it found it.
  EXPECT_EQ(g_Fonts[1].bSymbol, 1);
  // The window from (x + 1, y + 1), 270 x 350, framed outside: its top right
  // corner (the fixture's background is only 64 dots high) and the frame
  // beyond both ends.
  EXPECT_TRUE(HasColour(world.dst, kX + 270, kY + 1, 3, mode.nBpp));
  // The window spans kX + 1 to kX + 270, so the frame lies one dot outside it at kX + 271, and
  // nothing of the frame is at kX + 272.
  EXPECT_TRUE(HasColour(world.dst, kX + 271, kY, kFontFrameColour, mode.nBpp));
  EXPECT_TRUE(HasColour(world.dst, kX + 271, kY + 351, kFontFrameColour, mode.nBpp));
  EXPECT_FALSE(HasColour(world.dst, kX + 272, kY, kFontFrameColour, mode.nBpp));
  // The pointer at place 1.
  EXPECT_TRUE(HasColour(world.dst, kX, kY + 32, kPointerColour, mode.nBpp));
  // The 16-by-16 pointer cell covers (kX, kY + 32) to (kX + 15, kY + 47); place 0's row stays
  // clear of it.
  EXPECT_TRUE(HasColour(world.dst, kX + 15, kY + 47, kPointerColour, mode.nBpp));
  EXPECT_FALSE(HasColour(world.dst, kX, kY + 16, kPointerColour, mode.nBpp));
  // The names are drawn as letters, not from the symbol sheet.
  for (int32_t y = kY + 16; y < kY + 48; ++y) {
    for (int32_t x = kX + 64; x < kX + 64 + 48; ++x) {
      for (int32_t symbol = 0; symbol < 26; ++symbol) {
        ASSERT_FALSE(HasColour(world.dst, x, y, static_cast<int32_t>(kFontFirstSymbolColour) + symbol, mode.nBpp))
            << x << ", " << y;
      }
    }
  }

  world.ClearDestination();
  g_SaveData.m_nResultScore = 12345;
  g_Stage.m_ResultSwitches = {1, 1, 0, 0, 0};
  DrawResultPanel(&world.dst, kX, kY, cVector<int32_t>{-1, 0, -1, -1, -1});
  // Two lines, N 4, W 5: (5 + 4 + 3) x 16 by 32; the pointer on line 1.
  EXPECT_TRUE(HasColour(world.dst, kX + 12 * 16 - 1, kY + 31, 3, mode.nBpp));
  EXPECT_TRUE(HasColour(world.dst, kX + 12 * 16, kY + 32, kFontFrameColour, mode.nBpp));
  EXPECT_TRUE(HasColour(world.dst, kX + 8, kY + 16 + 8, kPointerColour, mode.nBpp));
  EXPECT_FALSE(HasColour(world.dst, kX + 8, kY + 8, kPointerColour, mode.nBpp));

}

// The drawing runs at Direct3D 32-bit, DirectDraw 32-bit and DirectDraw 8-bit, and each test is
// named by its API and depth, such as "Direct3D32".
INSTANTIATE_TEST_SUITE_P(Modes, RankingDrawTest,
                         ::testing::Values(cDisplayMode{1, 32, 1}, cDisplayMode{0, 32, 1}, cDisplayMode{0, 8, 0}),
                         [](const ::testing::TestParamInfo<cDisplayMode>& info) {
                           return std::string(info.param.bDirect3D ? "Direct3D" : "DirectDraw") +
                                  std::to_string(info.param.nBpp);
                         });
