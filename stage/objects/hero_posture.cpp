// The hero's postures: walking and flying bodies, the boxes sized from the
// stage's hero settings, the rectangles shown on request, and the squeeze
// rescue a posture change opens.

#include <algorithm>

#include "core/math/truncate.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"
#include "stage/objects/hero.h"

namespace hero_posture {

constexpr int32_t kCellDots = 32;
// m_nPostureFrames is set to this when the fly mode changes, and TryRecoverFromSqueeze works while
// it is above 0.
constexpr int32_t kPostureWindow = 2;  // flow passes a squeeze is undone in
// Multiplied by the stage's sub-steps: with 4 sub-steps a new flyer gets 32 steps with no floor.
constexpr int32_t kFallFrames = 8;
// Colour choice 2 gives palette 216.
constexpr int32_t kBoxPaletteBase = 208;  // colour choice c: palette 208 + 4c

enum eHitBoxKind : int32_t { kHitCharaSize = 0, kHitShotSize = 1, kHitShotOnChara = 2, kHitCell = 3 };

// Offset of a box of size (w, h) centred on the 32 x 32 cell, from the body.
int32_t CentredOffset(int32_t size, int32_t bodyOffset) { return 16 - (size >> 1) - bodyOffset; }

// Kind 0 takes the walking or flying sizes by the current posture; any kind past 3 leaves the hit
// box as it was.
void SetHitBoxOfKind(cHero& hero) {
  const cStageData& stage = g_Stage;
  switch (hero.m_Def.m_nHitRange) {
    case kHitCharaSize:
      if (hero.m_bFlying) {
        hero.SetHitBox(stage.m_bHeroHitBottom2, stage.m_nHeroHitW2, stage.m_nHeroHitH2);
      } else {
        hero.SetHitBox(stage.m_bHeroHitBottom, stage.m_nHeroHitW, stage.m_nHeroHitH);
      }
      break;
    case kHitShotSize: hero.SetHitBox(0, stage.m_nHeroShotHitW, stage.m_nHeroShotHitH); break;
    case kHitShotOnChara: hero.SetHitBox(0, stage.m_ShotBox[0], stage.m_ShotBox[1]); break;
    case kHitCell: hero.SetHitBox(0, kCellDots, kCellDots); break;
    default: break;
  }
}

// Sets both the current and the base (scale 1) values, so ScaleToGiant can multiply the base
// later; the graphic is always one 32 x 32 cell.
void SetBodyOfPosture(cHero& hero) {
  int32_t left = 0, top = 0, width = 0, height = 0;
  hero.GetPostureBox(&left, &top, &width, &height);
  hero.m_nGraphicOffsetX = hero.m_nGraphicOffsetXBase = left;
  hero.m_nGraphicOffsetY = hero.m_nGraphicOffsetYBase = top;
  hero.m_nWidth = hero.m_nWidthBase = width;
  hero.m_nHeight = hero.m_nHeightBase = height;
  hero.m_nGraphicW = hero.m_nGraphicWBase = kCellDots;
  hero.m_nGraphicH = hero.m_nGraphicHBase = kCellDots;
}

// Must run after SetBodyOfPosture, because the shot and item boxes are offset from the graphic
// offset it sets.
void SetBoxesOfPosture(cHero& hero) {
  SetHitBoxOfKind(hero);
  const cStageData& stage = g_Stage;
  const int32_t sw = stage.m_nHeroShotHitW;
  const int32_t sh = stage.m_nHeroShotHitH;
  hero.m_AttackBox.SetShape(CentredOffset(sw, hero.m_nGraphicOffsetX), CentredOffset(sh, hero.m_nGraphicOffsetY), sw,
                            sh);
  const int32_t iw = stage.m_nHeroItemBoxW;
  const int32_t ih = stage.m_nHeroItemBoxH;
  hero.m_nItemBoxX = hero.m_nItemBoxXBase = CentredOffset(iw, hero.m_nGraphicOffsetX);
  hero.m_nItemBoxY = hero.m_nItemBoxYBase = CentredOffset(ih, hero.m_nGraphicOffsetY);
  hero.m_nItemBoxW = hero.m_nItemBoxWBase = iw;
  hero.m_nItemBoxH = hero.m_nItemBoxHBase = ih;
}

void ScaleItemBox(cHero& hero, int32_t scale) {
  hero.m_nItemBoxX = hero.m_nItemBoxXBase * scale;
  hero.m_nItemBoxY = hero.m_nItemBoxYBase * scale;
  hero.m_nItemBoxW = hero.m_nItemBoxWBase * scale;
  hero.m_nItemBoxH = hero.m_nItemBoxHBase * scale;
}

// The scaled body, graphic and boxes at the hero's giant scale.
void ScaleToGiant(cHero& hero) {
  // Everything is rebuilt from the base values times m_nGiant, so repeated calls do not compound
  // the scale.
  const int32_t s = hero.m_Def.m_nGiant;
  hero.m_nWidth = hero.m_nWidthBase * s;
  hero.m_nHeight = hero.m_nHeightBase * s;
  hero.m_nGraphicOffsetX = hero.m_nGraphicOffsetXBase * s;
  hero.m_nGraphicOffsetY = hero.m_nGraphicOffsetYBase * s;
  hero.m_nGraphicW = hero.m_nGraphicWBase * s;
  hero.m_nGraphicH = hero.m_nGraphicHBase * s;
  hero.m_HitBox.ScaleShape(s);
  hero.m_AttackBox.ScaleShape(s);
  ScaleItemBox(hero, s);
}

// Sizes are copied now, so RebuildBoxes has to run again after any change of the boxes.
HEROBOXRECT BoxRect(int32_t kind, int32_t mode, int32_t colourChoice, int32_t width, int32_t height) {
  HEROBOXRECT rect;
  rect.nKind = kind;
  rect.nMode = mode;
  rect.nColour = kBoxPaletteBase + 4 * colourChoice;
  rect.nWidth = width;
  rect.nHeight = height;
  return rect;
}

}  // namespace hero_posture

// A walking body 20 wide gives left (32 - 20) >> 1 = 6; a body 24 tall standing on the cell bottom
// gives top 8, otherwise 4.
void cHero::GetPostureBox(int32_t* left, int32_t* top, int32_t* width, int32_t* height) const {
  const cStageData& stage = g_Stage;
  const bool flying = m_bFlying != 0;
  *width = flying ? stage.m_nHeroBoxW2 : stage.m_nHeroBoxW;
  *height = flying ? stage.m_nHeroBoxH2 : stage.m_nHeroBoxH;
  const int32_t bottom = flying ? stage.m_bHeroBoxBottom2 : stage.m_bHeroBoxBottom;
  // A shift, not a division: a body wider or taller than the cell centres
  // one dot further up and left, as the charas' bodies do.
  *left = (hero_posture::kCellDots - *width) >> 1;
  *top = bottom != 0 ? hero_posture::kCellDots - *height : (hero_posture::kCellDots - *height) >> 1;
}

void cHero::SetFlyingState(int32_t mode, int32_t rescale, int32_t savePosition, int32_t markChanged) {
  // Both are read before SetFlyMode, so the checks below compare the posture before and after it.
  const int32_t wasFlying = m_bFlying;
  const int32_t oldMode = m_Def.m_nFly;
  m_Def.m_nFly = static_cast<int8_t>(mode);
  SetFlyMode(mode);
  // The position is saved before the body and boxes change, so a squeeze rescue returns to where
  // the old posture stood.
  if (savePosition) {
    m_bPositionSaved = 1;
    m_dPostureX = m_dX;
    m_dPostureY = m_dY;
    m_dPostureRight = m_dRight;
    m_dPostureBottom = m_dBottom;
  }
  // Setting the same mode again opens no rescue window.
  if (oldMode != m_Def.m_nFly) {
    m_nPostureFrames = hero_posture::kPostureWindow;
    if (markChanged) m_bPostureChanged = 1;
  }
  // Landing from flight drops all speed and inertia.
  if (wasFlying && !m_bFlying) m_dVX = m_dVY = m_dInertiaX = m_dInertiaY = 0;
  if (m_bFlying && g_SystemData.m_bLegacy818B == 0) {
    m_bInAir = 1;
    m_nNoFloorSteps = hero_posture::kFallFrames * g_Stage.m_nSubSteps;
  }
  // The order matters: body, boxes from the body, then the giant scale, then the shown rectangles
  // from the scaled sizes.
  hero_posture::SetBodyOfPosture(*this);
  hero_posture::SetBoxesOfPosture(*this);
  if (rescale) hero_posture::ScaleToGiant(*this);
  RebuildBoxes();
}

void cHero::RebuildBoxes() {
  const cStageData& stage = g_Stage;
  // The list is built as body, item, hit and shot, then ordered by area, largest first.
  m_BoxRects.clear();
  m_BoxRects.push_back(hero_posture::BoxRect(0, stage.m_nShowMainBox, stage.m_nMainBoxColour, m_nWidth, m_nHeight));
  m_BoxRects.push_back(
      hero_posture::BoxRect(2, stage.m_nShowItemBox, stage.m_nItemBoxColour, m_nItemBoxW, m_nItemBoxH));
  m_BoxRects.push_back(
      hero_posture::BoxRect(1, stage.m_nShowHitRange, stage.m_nHitRangeColour, m_HitBox.nWidth, m_HitBox.nHeight));
  m_BoxRects.push_back(hero_posture::BoxRect(3, stage.m_nShowShotHitRange, stage.m_nShotHitRangeColour,
                                             m_AttackBox.nWidth, m_AttackBox.nHeight));
  // Equal areas keep the list's order, so the drawing order is the same
  // wherever the program runs.
  std::stable_sort(m_BoxRects.begin(), m_BoxRects.end(), [](const HEROBOXRECT& a, const HEROBOXRECT& b) {
    // The area is computed in 64 bits so large boxes cannot overflow.
    return int64_t{a.nWidth} * a.nHeight > int64_t{b.nWidth} * b.nHeight;
  });
}

// Only the three boxes follow the new scale here; the clamps run again so the view and the edges
// fit the new sizes.
void cHero::OnScaleChanged(int32_t newScale) {
  m_HitBox.ScaleShape(newScale);
  m_AttackBox.ScaleShape(newScale);
  hero_posture::ScaleItemBox(*this, newScale);
  ClampX();
  ClampY();
}

// The boxes sit on whole dots. With m_dX 10.9, an item-box offset of 4 and a width of 8, the box
// spans 14 to 21.
void cHero::UpdateBoxX() {
  const int32_t x = TruncToInt(m_dX);
  m_HitBox.PlaceX(x);
  m_AttackBox.PlaceX(x);
  m_ItemBox.left = static_cast<double>(x) + m_nItemBoxX;
  m_ItemBox.right = m_ItemBox.left + m_nItemBoxW - 1;
}

void cHero::UpdateBoxY() {
  const int32_t y = TruncToInt(m_dY);
  m_HitBox.PlaceY(y);
  m_AttackBox.PlaceY(y);
  m_ItemBox.top = static_cast<double>(y) + m_nItemBoxY;
  m_ItemBox.bottom = m_ItemBox.top + m_nItemBoxH - 1;
}

// Returns 1 whenever the window is open, even when nothing is restored. The saved position comes
// back only once, because m_bPostureChanged is cleared.
int32_t cHero::TryRecoverFromSqueeze() {
  if (m_nPostureFrames <= 0) return 0;
  if (m_bPositionSaved != 0 && m_bPostureChanged != 0) {
    m_bPostureChanged = 0;
    m_dX = m_dPostureX;
    m_dY = m_dPostureY;
    m_dRight = m_dPostureRight;
    m_dBottom = m_dPostureBottom;
  }
  return 1;
}
