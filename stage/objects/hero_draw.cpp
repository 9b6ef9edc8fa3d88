// The state half of the hero's drawing with its rectangles and its light.

#include <algorithm>

#include "stage/objects/chara_draw_list.h"
#include "stage/objects/hero.h"

namespace hero_draw {

// nCycle wraps to 0 when it reaches this, so it stays in 0..31.
constexpr int32_t kColourCycle = 32;  // 4 shades, 8 frames each

enum eBoxKind : int32_t { kBody = 0, kHitBox = 1, kItemBox = 2, kShotBox = 3 };

// The rectangle's offset from the graphic's top left.
void BoxOffset(const cHero& hero, int32_t kind, int32_t* x, int32_t* y) {
  *x = hero.m_nGraphicOffsetX;
  *y = hero.m_nGraphicOffsetY;
  // kBody, and any unknown kind, keep the graphic offset alone.
  switch (kind) {
    case kHitBox:
      *x += hero.m_HitBox.nOffsetX;
      *y += hero.m_HitBox.nOffsetY;
      break;
    case kItemBox:
      *x += hero.m_nItemBoxX;
      *y += hero.m_nItemBoxY;
      break;
    case kShotBox:
      *x += hero.m_AttackBox.nOffsetX;
      *y += hero.m_AttackBox.nOffsetY;
      break;
    default: break;
  }
}

// The rectangle put on the body or its box, the hero drawn at rc.
void PlaceBox(const cHero& hero, const cScreenRect& rc, HEROBOXRECT& rect) {
  int32_t x = 0, y = 0;
  BoxOffset(hero, rect.nKind, &x, &y);
  rect.nX = rc.left + x;
  rect.nY = rc.top + y;
}

void AppendBox(const cHero& hero, const HEROBOXRECT& rect, cCharaDrawList& draw) {
  CHARADRAW entry;
  // The entry carries a copy of the rectangle with its placed position and cycle; its layer is the
  // chara definition's Z.
  entry.nKind = kDrawHeroBox;
  entry.nCharaId = hero.m_nId;
  entry.Box = rect;
  entry.nLayer = hero.m_Def.m_nZ;
  draw.Entries.push_back(entry);
}

// The view size caps the mask origin, so the view never reaches past the mask's far edge.
constexpr int32_t kViewWidth = 640;
constexpr int32_t kViewHeight = 480;

// Light modes whose light is ahead of the hero.
bool LightAhead(int32_t mode) { return mode == 2 || mode == 4; }

// Never below 0 nor past limit (a mask smaller than the view stays at 0).
int32_t Limit(int64_t value, int64_t limit) {
  // With a limit of 640, 700 becomes 640 and -5 becomes 0; a negative limit also gives 0.
  return static_cast<int32_t>(std::max<int64_t>(std::min(value, limit), 0));
}

}  // namespace hero_draw

// Puts the mask's centre on the graphic's centre, in 64 bits so the sums cannot overflow before
// Limit. With maskW 1280, graphic width 32 and left 100, x = 640 - 16 - 100 = 524. A forward light
// with facing sign +1 and a shift of 8 adds 16 - 8, giving 532, and the cap is 1280 - 640 = 640.
void LightMaskOrigin(const CHARADRAW& entry, int32_t maskW, int32_t maskH, int32_t* sx, int32_t* sy) {
  int64_t x = int64_t{maskW} / 2 - entry.nGraphicW / 2 - entry.rcScreen.left;
  if (hero_draw::LightAhead(entry.nLightMode)) {
    x += int64_t{entry.nFacingSign} * (entry.nGraphicW / 2) - int64_t{entry.nFacingSign} * entry.nLightShift;
  }
  const int64_t y = int64_t{maskH} / 2 - entry.nGraphicH / 2 - entry.rcScreen.top;
  *sx = hero_draw::Limit(x, int64_t{maskW} - hero_draw::kViewWidth);
  *sy = hero_draw::Limit(y, int64_t{maskH} - hero_draw::kViewHeight);
}

void cHero::AppendLightMask(cCharaDrawList* lpDraw, const cScreenRect& rc) const {
  // No list or a sight shape of 0 adds nothing.
  if (lpDraw == nullptr || m_Def.m_nSightShape == 0) return;
  CHARADRAW entry;
  entry.nKind = kDrawLightMask;
  entry.nCharaId = m_nId;
  entry.rcScreen = rc;
  entry.nLightMode = m_Def.m_nSightShape;
  entry.nFacingSign = FacingSign();
  entry.nLightShift = m_nSightDots;
  entry.nGraphicW = m_nGraphicW;
  entry.nGraphicH = m_nGraphicH;
  lpDraw->Entries.push_back(entry);
}

// The pattern comes from the chara step. Hidden rectangles (mode 0) are neither placed nor cycled,
// and the shown ones are placed and cycled even when lpDraw is null.
int32_t cHero::StepDrawnWithBoxes(int32_t paused, cCharaDrawList* lpDraw) {
  const int32_t pattern = StepDrawnChara(paused, lpDraw);
  for (HEROBOXRECT& rect : m_BoxRects) {
    if (rect.nMode == 0) continue;
    hero_draw::PlaceBox(*this, m_rcScreen, rect);
    if (lpDraw != nullptr) hero_draw::AppendBox(*this, rect, *lpDraw);
    if (++rect.nCycle >= hero_draw::kColourCycle) rect.nCycle = 0;
  }
  return pattern;
}

// A dead or hidden hero keeps the view's rectangle; otherwise cGameObject's current place goes
// through the hold.
cScreenRect cHero::DrawnScreenRect() const {
  if (m_bDead != 0 || IsHiddenNow()) return ViewScreenRect();
  return HeldScreenRect(ScreenRectNow());
}

// Each rectangle is copied, so placing it leaves m_BoxRects and its cycle untouched, and it is
// placed at DrawnScreenRect rather than m_rcScreen.
void cHero::PreviewDrawnWithBoxes(cCharaDrawList& draw) const {
  PreviewDrawnChara(draw);
  const cScreenRect rc = DrawnScreenRect();
  for (HEROBOXRECT rect : m_BoxRects) {
    if (rect.nMode == 0) continue;
    hero_draw::PlaceBox(*this, rc, rect);
    hero_draw::AppendBox(*this, rect, draw);
  }
}
