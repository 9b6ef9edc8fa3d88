// Where a chara's picture is cut from: its graphic number picks the sheet and
// row (a chara sheet) or the picture (an exclusive bitmap); its cell, the
// state looks' column offsets and the animation's pattern move along the
// row. The draw entry of the simulation and the scene's cell lookup together.

#include <gtest/gtest.h>

#include <cstdint>

#include "app/scenes/scene_surfaces.h"
#include "app/scenes/stage_play/chara_effect_draw.h"
#include "app/scenes/stage_play/stage_images.h"
#include "records/database/database.h"
#include "records/settings/system_data.h"
#include "stage/objects/chara.h"
#include "stage/objects/chara_draw_list.h"

namespace {

constexpr int32_t kPattern = 1;        // the animation's column
constexpr int32_t kSheetGraphic = 17;  // chara sheet 1, row 2
constexpr int32_t kExcGraphic = 2;     // exclusive bitmap 2: 64-dot cells, 8 to a row
constexpr int32_t kTintGroup = 2;

class CharaCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSets_ = g_Database.m_AnimeSets;
    savedExcs_ = g_Database.m_BmpCharaExcs;
    savedSwitch_ = g_SystemData.m_bSwitch287;
    cAnimeSet set;
    set.m_nPatternAdd1 = 4;   // invincible
    set.m_nPatternAdd2 = 8;   // block chara
    set.m_nPatternAdd3 = 16;  // flying
    g_Database.m_AnimeSets.assign({set});
    g_Database.m_BmpCharaExcs.assign(3, cBmpCharaExc());
    cBmpCharaExc& big = g_Database.m_BmpCharaExcs.CheckedVectorAt(kExcGraphic);
    big.m_bCellSize = 1;
    big.m_nCellSize = 2;
    g_CharaExcSD.resize(kCharaExcSurfaces * 2);
    g_SystemData.m_bSwitch287 = 1;
    for (int32_t s = 0; s < 8; ++s) {
      env_.nCharaSheetW[s] = 1024;  // 32 columns
      env_.nCharaSheetH[s] = 480;
    }
    env_.bDirectDraw = 0;  // Direct3D: the system-memory copies, and the tint
  }
  void TearDown() override {
    g_Database.m_AnimeSets = savedSets_;
    g_Database.m_BmpCharaExcs = savedExcs_;
    g_CharaExcSD.clear();
    g_SystemData.m_bSwitch287 = savedSwitch_;
  }

  cVector<cAnimeSet> savedSets_;
  cVector<cBmpCharaExc> savedExcs_;
  int32_t savedSwitch_ = 0;
  cGraphicEnv env_;
};

TEST_F(CharaCellTest, StateLooksAndTheCellMoveAlongTheGraphicsRow) {
  DDSURFACEDATA* sheet1 = ResolveSurface({kSurfaceSystem, 22 + 2 * 1});  // sheet 1's copy, as drawn
  DDSURFACEDATA* fallback = ResolveSurface({kSurfaceSystem, 22});
  DDSURFACEDATA* exc2 = ResolveSurface({kSurfaceCharaExc, kCharaExcSurfaces + 2});
  struct Case {
    const char* name;
    int32_t source, cell;
    int8_t fly, block, invincible;
    DDSURFACEDATA* sheet;
    int32_t x, y;
  } const cases[] = {
      // The chara sheet: x = (cell + offsets + pattern) x 32 on row 2.
      {"sheet, plain", 1, 0, 0, 0, 0, sheet1, 32, 64},
      {"sheet, flying", 1, 0, 1, 0, 0, sheet1, 17 * 32, 64},
      {"sheet, block chara", 1, 0, 0, 1, 0, sheet1, 9 * 32, 64},
      {"sheet, invincible", 1, 0, 0, 0, 2, sheet1, 5 * 32, 64},
      {"sheet, block chara, invincible", 1, 0, 0, 1, 1, sheet1, 13 * 32, 64},
      {"sheet, all three", 1, 0, 1, 1, 1, sheet1, 29 * 32, 64},
      {"sheet, cell 3", 1, 3, 0, 0, 0, sheet1, 4 * 32, 64},
      {"sheet, cell 3, flying", 1, 3, 1, 0, 0, sheet1, 20 * 32, 64},
      {"sheet, cell 3, invincible", 1, 3, 0, 0, 1, sheet1, 8 * 32, 64},
      {"sheet, cell 3, block chara, invincible", 1, 3, 0, 1, 1, sheet1, 16 * 32, 64},
      {"sheet, cell 3, all three: past the row", 1, 3, 1, 1, 1, fallback, 0, 0},
      // The exclusive bitmap: cell c' = cell + offsets + pattern at
      // ((c' mod 8) x 64, (c' / 8) x 64).
      {"picture, plain", 4, 0, 0, 0, 0, exc2, 64, 0},
      {"picture, flying", 4, 0, 1, 0, 0, exc2, 64, 128},
      {"picture, block chara", 4, 0, 0, 1, 0, exc2, 64, 64},
      {"picture, invincible", 4, 0, 0, 0, 1, exc2, 320, 0},
      {"picture, block chara, invincible", 4, 0, 0, 1, 1, exc2, 320, 64},
      {"picture, all three", 4, 0, 1, 1, 1, exc2, 320, 192},
      {"picture, cell 3", 4, 3, 0, 0, 0, exc2, 256, 0},
      {"picture, cell 3, invincible", 4, 3, 0, 0, 1, exc2, 0, 64},
      {"picture, cell 3, block chara, invincible", 4, 3, 0, 1, 1, exc2, 0, 128},
      {"picture, cell 3, all three", 4, 3, 1, 1, 1, exc2, 0, 256},
  };
  ASSERT_NE(sheet1, nullptr);
  ASSERT_NE(exc2, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cChara chara;
    chara.m_Def.m_nGraphicSource = static_cast<int8_t>(c.source);
    chara.m_nGraphicNo = chara.m_Def.m_nGraphic =
        static_cast<int16_t>(c.source == 1 ? kSheetGraphic : kExcGraphic);
    chara.m_Def.m_nGraphicCell = static_cast<int16_t>(c.cell);
    chara.m_Def.m_nFly = c.fly;
    chara.m_Def.m_bBlockChara = c.block;
    chara.m_Def.m_nInvincible = c.invincible;
    chara.m_Def.m_nInvincibleLook = kTintGroup;
    chara.m_Def.m_nGiant = 2;  // a giant cuts the same cell and stretches it
    cCharaDrawList draw;
    const cScreenRect rc{100, 100, 163, 163};
    chara.AppendDrawEntry(kDrawLivingChara, kPattern, rc, draw);
    chara.AppendDrawEntry(kDrawDeadChara, 0, rc, draw);
    ASSERT_EQ(draw.Entries.VectorSize(), 2);
    const CHARADRAW& living = draw.Entries.CheckedVectorAt(0);
    const cCharaCell cell = CharaCellOf(living, env_);
    EXPECT_EQ(cell.lpSheet, c.sheet);
    EXPECT_EQ(cell.nSrcX, c.x);
    EXPECT_EQ(cell.nSrcY, c.y);
    EXPECT_EQ(cell.nScale, 2);
    EXPECT_EQ(cell.bBlended, c.invincible != 0 ? 1 : 0) << "the invincible tint";
    // The death effect starts from pattern 0 of the same looks.
    const CHARADRAW& dead = draw.Entries.CheckedVectorAt(1);
    EXPECT_EQ(dead.nGraphic, living.nGraphic);
    EXPECT_EQ(dead.nCell, living.nCell);
  }
}

}  // namespace
