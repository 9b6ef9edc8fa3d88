/*
 * Tests the stage image loaders on an in-memory display and checks five areas. Database entries
 * become surfaces in the chara-exc, sword and effect tables. ResolveSurface turns a table/index
 * pair into a surface or null. The darkness mask lets the view show through its light. Back-layer
 * images load into their slots, and padded shot sheets are rebuilt after a loss. Before each test
 * the fixture saves g_Database; afterwards it releases stage images and every g_SDTable surface,
 * restores the database and resets g_Stage, so each test starts from the same globals.
 */
#include "app/scenes/stage_play/stage_images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/scene_surfaces.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blit.h"
#include "platform/dd/fill.h"
#include "platform/dd/palette.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_tables.h"
#include "records/database/database.h"
#include "records/stage/stage_globals.h"
#include "records/settings/system_data.h"
#include "support/display/display_fixture.h"
#include "support/temp_dir.h"
#include "tools/sample/media/bmp_writer.h"

namespace {

// Looping tests repeat their body under each of these display modes; single-mode tests pick one by
// index.
constexpr cDisplayMode kModes[] = {{1, 32, 1}, {0, 32, 1}, {0, 8, 0}};

class StageImagesTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = g_Database; }

  // Runs even after a failed assertion, so no surface or database change from one test reaches the
  // next.
  void TearDown() override {
    ReleaseStageImages();
    for (DDSURFACEDATA& sd : g_SDTable) DDReleaseSurface(&sd);
    g_Database = saved_;
    g_Stage = cStageData();
  }

  // A 64 x 32 picture in the scratch folder; its absolute path.
  std::string Picture(const std::string& name) {
    const std::vector<uint8_t> bytes = EncodeBmp24(cRgbImage(64, 32, cRgb{200, 10, 10}));
    WriteFileBytes(dir_.path() / name, std::string(bytes.begin(), bytes.end()));
    return dir_.file(name);
  }

  // An entry that did not load, or a copy that only views another surface, has no pixels and
  // counts as unbacked.
  static bool Backed(DDSURFACEDATA& sd) { return sd.Pixels() != nullptr; }

  TempDir dir_;
  cDatabase saved_;
};

// Database entry 0 is skipped, so entry n fills the surface group starting at (n - 1) times the
// group size; chara-exc entry 2 fills indices 4 to 7.
TEST_F(StageImagesTest, EachDatabaseEntryFromOneHasItsVariantsAtTheirIndices) {
  for (const cDisplayMode& mode : kModes) {
    SCOPED_TRACE(mode.Name());
    ScopedDisplay display(mode);
    ASSERT_TRUE(display.ok());
    const std::string file = Picture("sheet.bmp");
    g_Database.m_BmpCharaExcs.resize(3);
    g_Database.m_BmpCharaExcs.CheckedVectorAt(1).m_strFile = dir_.file("missing.bmp");
    g_Database.m_BmpCharaExcs.CheckedVectorAt(2).m_strFile = file;
    g_Database.m_SwordTypes.resize(2);
    g_Database.m_SwordTypes.CheckedVectorAt(1).m_strFile = file;
    g_Database.m_SwordTypes.CheckedVectorAt(1).m_strFile2 = file;
    g_Database.m_Effects.resize(2);
    g_Database.m_Effects.CheckedVectorAt(1).m_strFile = file;
    LoadCharaExcBitmaps();
    LoadSwordImages();
    LoadEffectImages();

    // Direct3D's copies are views of the entry's first surface, without pixels of their own.
    const auto ownPixels = [&mode](int32_t k) { return k == 0 || mode.bDirect3D == 0; };
    // Entries 1 and 2 give 8 surfaces, so each entry has kCharaExcSurfaces (4) variants.
    ASSERT_EQ(g_CharaExcSD.VectorSize(), 8);
    ASSERT_EQ(g_CharaExcBmp.VectorSize(), 8);
    for (int32_t k = 0; k < kCharaExcSurfaces; ++k) {
      SCOPED_TRACE(k);
      // The missing file leaves its group's slots in place but unbacked, and entry 2 still loads
      // after it.
      EXPECT_FALSE(Backed(g_CharaExcSD.CheckedVectorAt(k)));  // entry 1 does not load; loading went on
      EXPECT_EQ(Backed(g_CharaExcSD.CheckedVectorAt(kCharaExcSurfaces + k)), ownPixels(k));
    }
    // The second variant records a cell width of 32, half of the 64-pixel picture.
    EXPECT_EQ(g_CharaExcBmp.CheckedVectorAt(kCharaExcSurfaces + 1).nMirrorCellW, 32);
    EXPECT_EQ(g_CharaExcBmp.CheckedVectorAt(kCharaExcSurfaces + 2).bSystemMemory, 1);
    EXPECT_EQ(g_CharaExcSD.CheckedVectorAt(kCharaExcSurfaces + 3).lpShareSD,
              &g_CharaExcSD.CheckedVectorAt(kCharaExcSurfaces));
    EXPECT_EQ(g_SwordSD.VectorSize(), 4);
    // Four sword surfaces come from the one entry with two files; the last views index 1.
    EXPECT_EQ(g_SwordSD.CheckedVectorAt(3).lpShareSD, &g_SwordSD.CheckedVectorAt(1));
    EXPECT_EQ(g_EffectSD.VectorSize(), 2);
    EXPECT_TRUE(Backed(g_EffectSD.CheckedVectorAt(0)));
    EXPECT_EQ(Backed(g_EffectSD.CheckedVectorAt(1)), ownPixels(1));

    EXPECT_EQ(ResolveSurface({kSurfaceCharaExc, 5}), &g_CharaExcSD.CheckedVectorAt(5));
    EXPECT_EQ(ResolveSurface({kSurfaceSword, 3}), &g_SwordSD.CheckedVectorAt(3));
    // Released inside the loop while this mode's display still exists.
    ReleaseStageImages();
  }
}

// Only effect entry 0 is present, and since loading starts at entry 1, every table stays empty.
TEST_F(StageImagesTest, AnEmptyDatabaseLoadsNothing) {
  ScopedDisplay display(kModes[0]);
  ASSERT_TRUE(display.ok());
  g_Database.m_BmpCharaExcs.clear();
  g_Database.m_SwordTypes.clear();
  g_Database.m_Effects.resize(1);  // the empty entry alone
  LoadCharaExcBitmaps();
  LoadSwordImages();
  LoadEffectImages();
  EXPECT_TRUE(g_CharaExcSD.empty());
  EXPECT_TRUE(g_CharaExcBmp.empty());
  EXPECT_TRUE(g_SwordSD.empty());
  EXPECT_TRUE(g_EffectSD.empty());
}

// No display is opened: resolving only checks the table number and the index against the table's
// bounds.
TEST_F(StageImagesTest, ResolveSurfaceNamesOnlyWhatItsTableHolds) {
  g_Database.m_Effects.clear();
  g_CharaExcSD.resize(4);
  struct Case {
    SURFACEREF ref;
    DDSURFACEDATA* expected;
  } const cases[] = {
      {{kSurfaceNone, 0}, nullptr},
      {{7, 0}, nullptr},
      {{kSurfaceSystem, 70}, &g_SDTable[70]},
      {{kSurfaceSystem, 71}, nullptr},
      {{kSurfaceSystem, -1}, nullptr},
      {{kSurfaceCharaExc, 3}, &g_CharaExcSD.CheckedVectorAt(3)},
      {{kSurfaceCharaExc, 4}, nullptr},
      {{kSurfaceSword, 0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ref.nTable << "/" << c.ref.nIndex);
    EXPECT_EQ(ResolveSurface(c.ref), c.expected);
  }
}

// A sight of 0 or less still makes a 1280 x 960 mask, but with no hole and no spot surface. A
// sight of 10 widens the mask by 20 each way, to 1300 x 980. Shapes 0 and 3 give a square hole,
// and shapes 1 and 2 a disc that also makes the spot surface.
TEST_F(StageImagesTest, TheDarknessHasTheLightsHoleAndADamagedSightCountsAsNone) {
  for (const cDisplayMode& mode : kModes) {
    SCOPED_TRACE(mode.Name());
    ScopedDisplay display(mode);
    ASSERT_TRUE(display.ok());
    SetTestPalette();
    DDSURFACEDATA& dark = g_SDTable[65];
    DDSURFACEDATA& spot = g_SDTable[66];
    // The view the mask is put over, its middle under the hole's.
    DDSURFACEDATA view;
    ASSERT_TRUE(DDCreateSurface(&view, 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    struct Case {
      const char* name;
      int32_t sight, shape, colourMode;
      int32_t w, h;
      bool hole, spotMade;
    } const cases[] = {
        {"sight -5", -5, 1, 0, 1280, 960, false, false},
        {"sight 0", 0, 1, 0, 1280, 960, false, false},
        {"square", 10, 0, 0, 1300, 980, true, false},
        {"disc", 10, 1, 0, 1300, 980, true, true},
        // An RGB transparent colour other than palette colour 0.
        {"square, RGB transparent colour", 10, 3, 1, 1300, 980, true, false},
        {"disc, RGB transparent colour", 10, 2, 1, 1300, 980, true, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      g_SystemData.m_nColourMode = c.colourMode;
      // With an RGB transparent colour, palette colour 0 is a colour of its own.
      g_Palette[0] = c.colourMode == 1 ? PALETTEENTRY{0, 0, 0, 0} : PALETTEENTRY{255, 0, 255, 0};
      // Called after the palette change so the transparent colour follows the new entry 0.
      SetTransparentColour(mode);
      BuildDarknessSurfaces(c.sight, c.shape);
      ASSERT_TRUE(Backed(dark));
      EXPECT_EQ(dark.nWidth, c.w);
      EXPECT_EQ(dark.nHeight, c.h);
      EXPECT_EQ(Backed(spot), c.spotMade);
      const uint32_t corner = PixelAt(dark, 0, 0);
      // The centre differs from the corner only when there is a hole; 12 pixels to the right is
      // already outside a sight-10 light.
      EXPECT_EQ(PixelAt(dark, c.w / 2, c.h / 2) != corner, c.hole);
      EXPECT_EQ(PixelAt(dark, c.w / 2 + 12, c.h / 2), corner);  // outside the light
      // The light lets the view show through.
      DDFillSurface(&view, 41);
      const uint32_t ground = PixelAt(view, 320, 240);
      // Takes the mask's middle 640 x 480 (source x 330 for width 1300), so the hole lands on the
      // view's centre. The centre keeps ground colour 41 only if the hole passes the view through.
      DDBlt(&view, 0, 0, 640, 480, &dark, c.w / 2 - 320, c.h / 2 - 240, 1);
      EXPECT_EQ(PixelAt(view, 320, 240) == ground, c.hole);
      EXPECT_NE(PixelAt(view, 320 + 12, 240), ground);
    }
    // Restores the colour mode and palette before the next mode's pass.
    g_SystemData.m_nColourMode = 0;
    SetTestPalette();
    DDReleaseSurface(&view);
  }
}

// Nine layers, but only kBackLayerImages (8) slots. Layer 1 is a fill colour, layer 2 has a
// 304-character name and layer 3 names a missing file, so those three slots stay empty.
TEST_F(StageImagesTest, LayerImagesSkipColoursOverlongNamesAndLayersPastTheEighth) {
  ScopedDisplay display(kModes[1]);
  ASSERT_TRUE(display.ok());
  const std::string file = Picture("back.bmp");
  g_Stage.m_BackLayers.resize(9);
  for (cBackLayer& layer : g_Stage.m_BackLayers) layer.m_strImage = file;
  g_Stage.m_BackLayers.CheckedVectorAt(1).m_bFill = 1;
  g_Stage.m_BackLayers.CheckedVectorAt(2).m_strImage = std::string(300, 'a') + ".bmp";
  g_Stage.m_BackLayers.CheckedVectorAt(3).m_strImage = dir_.file("none.bmp");
  LoadBackLayerImages();
  const bool expected[kBackLayerImages] = {true, false, false, false, true, true, true, true};
  for (int32_t i = 0; i < kBackLayerImages; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Backed(g_SDTable[static_cast<std::size_t>(kBmpBackFirst + i)]), expected[i]);
  }
  EXPECT_FALSE(Backed(g_SDTable[kBmpEmptyFirst]));  // the ninth layer reaches no image
}

// Each 128 x 480 sheet of 16-pixel cells (8 by 30) is redrawn into a 256 x 960 sheet of 32-pixel
// cells. Each cell is centred with an 8-pixel margin, so source (0, 0) lands at (8, 8).
TEST_F(StageImagesTest, PaddedShotSheetsCentreEveryCellAndComeBackAfterALoss) {
  ScopedDisplay display(kModes[2]);
  ASSERT_TRUE(display.ok());
  SetTestPalette();
  const uint32_t colours[2] = {40, 41};
  for (int32_t twin = 0; twin < 2; ++twin) {
    DDSURFACEDATA& shot = g_SDTable[static_cast<std::size_t>(kBmpShot + twin)];
    ASSERT_TRUE(DDCreateSurface(&shot, 128, 480, 1, 0, 0, nullptr, 0));
    DDFillSurface(&shot, colours[twin]);
    ASSERT_TRUE(DDCreateSurface(&g_SDTable[static_cast<std::size_t>(63 + twin)], 256, 960, 1, 1, 0, nullptr, 0));
  }
  BuildPaddedShotSheets();
  for (int32_t twin = 0; twin < 2; ++twin) {
    SCOPED_TRACE(twin);
    DDSURFACEDATA& padded = g_SDTable[static_cast<std::size_t>(63 + twin)];
    EXPECT_EQ(PixelAt(padded, 8, 8), PixelAt(g_SDTable[static_cast<std::size_t>(kBmpShot + twin)], 0, 0));
    EXPECT_EQ(PixelAt(padded, 7 + 32 * 7, 8 + 32 * 29), 0u);  // the margin of the last cell
    // In the last cell (column 7, row 29) pixels 8 to 23 of the cell hold the picture; pixel 24
    // starts the margin.
    EXPECT_EQ(PixelAt(padded, 23 + 32 * 7, 23 + 32 * 29), colours[twin]);
    EXPECT_EQ(PixelAt(padded, 24 + 32 * 7, 23 + 32 * 29), 0u);
  }
  EXPECT_FALSE(PaddedShotSheetsLost());
  // Marks sheet 64 lost and blanks it; rebuilding must restore its cells from shot sheet kBmpShot
  // + 1 (colour 41).
  g_SDTable[64].bLost = 1;
  DDFillSurface(&g_SDTable[64], 0);
  EXPECT_TRUE(PaddedShotSheetsLost());
  BuildPaddedShotSheets();
  EXPECT_FALSE(PaddedShotSheetsLost());
  EXPECT_EQ(PixelAt(g_SDTable[64], 8, 8), colours[1]);
}

}  // namespace
