// Where an object is on the screen, and whether it is inside the stage or
// beyond an erase area.
#include "core/math/truncate.h"
#include "stage/objects/game_object.h"
#include "stage/objects/scene_scroll.h"

namespace game_object_screen {

// Gives the screen x of a flying object's graphic, where the three cases truncate at different
// points. With m_dX 100.3, a scroll of 10.5 and no offset, no auto-scroll gives 100 - 10 = 90, an
// object that follows the scroll gives trunc(89.8) = 89, and any other gives trunc(100.3 - 10) =
// 90.
int32_t FlyingLeft(const cGameObject& object, const cScroll& axis) {
  const double sx = axis.m_dPos;
  if (!axis.IsAutoScrolling()) return TruncToInt(object.m_dX) - TruncToInt(sx) - object.m_nGraphicOffsetX;
  if (object.m_bFollowScroll != 0) return TruncToInt(object.m_dX - sx) - object.m_nGraphicOffsetX;
  return TruncToInt((object.m_dX - object.m_nGraphicOffsetX) - TruncToInt(sx));
}

// During vertical auto-scroll a flying object is drawn one dot lower whether
// or not it follows the scroll; stored replays show it so.
int32_t FlyingTop(const cGameObject& object, const cScroll& axis) {
  const double sy = axis.m_dPos;
  if (!axis.IsAutoScrolling()) return TruncToInt(object.m_dY) - TruncToInt(sy) - object.m_nGraphicOffsetY;
  return TruncToInt(object.m_dY - sy) - object.m_nGraphicOffsetY + 1;
}

}  // namespace game_object_screen

cScreenRect cGameObject::ScreenRectNow(const cScroll& ax, const cScroll& ay) const {
  cScreenRect rc;
  // A walking object truncates the scroll first and then the whole difference, whichever axis is
  // auto-scrolling.
  if (m_bFlying == 0) {
    rc.left = TruncToInt((m_dX - m_nGraphicOffsetX) - TruncToInt(ax.m_dPos));
    rc.top = TruncToInt((m_dY - m_nGraphicOffsetY) - TruncToInt(ay.m_dPos));
  } else {
    rc.left = game_object_screen::FlyingLeft(*this, ax);
    rc.top = game_object_screen::FlyingTop(*this, ay);
  }
  // right and bottom are inclusive, so a 32-dot graphic at left 0 ends at 31.
  rc.right = rc.left + m_nGraphicW - 1;
  rc.bottom = rc.top + m_nGraphicH - 1;
  return rc;
}

cScreenRect cGameObject::ScreenRectNow() const { return ScreenRectNow(SceneScrollX(), SceneScrollY()); }

void cGameObject::UpdateScreenRect() { m_rcScreen = ScreenRectNow(); }

int32_t cGameObject::IsOnScreen() const { return IsOnScreenAxes(0, 0); }

// A nonzero ignoreX or ignoreY skips that axis's test, so the object only has to overlap the view
// along the other axis.
int32_t cGameObject::IsOnScreenAxes(int32_t ignoreX, int32_t ignoreY) const {
  const double sx = SceneScrollX().m_dPos;
  const double sy = SceneScrollY().m_dPos;
  // The object's span must overlap the view: its right edge at or past the scroll and its left
  // edge before the scroll plus the view width.
  if (ignoreX == 0 && !(m_dRight >= sx && sx + kViewWidth > m_dX)) return 0;
  if (ignoreY == 0 && !(m_dBottom >= sy && sy + kViewHeight > m_dY)) return 0;
  return 1;
}

int32_t cGameObject::IsInsideStage(int32_t withMargins) const {
  const cScroll& ax = SceneScrollX();
  const cScroll& ay = SceneScrollY();
  // A nonzero withMargins tests against the whole stage from 0 to Total; zero tests from
  // kWorldMargin to the axis's m_nFurthest.
  if (withMargins != 0) {
    return m_dX >= 0 && m_dRight < ax.Total() && m_dY >= 0 && m_dBottom < ay.Total();
  }
  return kWorldMargin <= m_dX && m_dRight < ax.m_nFurthest && kWorldMargin <= m_dY && m_dBottom < ay.m_nFurthest;
}

int32_t cGameObject::IsOutsideEraseArea(const cEraseArea& area) const {
  // An object seen on screen is never past an erase area.
  if (m_bOnScreen != 0) return 0;
  const cScroll& ax = SceneScrollX();
  const cScroll& ay = SceneScrollY();
  const double sx = ax.m_dPos;
  const double sy = ay.m_dPos;
  // Each enabled side lies its count of 32-dot cells beyond the view: with a scroll of 100 and
  // m_nLeft 2, the limit is trunc(100 - 64) = 36, and a right edge at 36 or less counts as
  // outside.
  if (area.m_bLeft != 0 && m_dRight <= TruncToInt(sx - 32 * area.m_nLeft)) return 1;
  if (area.m_bRight != 0 && m_dX >= TruncToInt(sx + 32 * area.m_nRight + kViewWidth)) return 1;
  if (area.m_bBottom != 0 && m_dY >= TruncToInt(sy + 32 * area.m_nBottom + kViewHeight)) return 1;
  if (area.m_bTop != 0 && m_dBottom <= TruncToInt(sy - 32 * area.m_nTop)) return 1;
  // Touching the stage's outer dot on either axis counts as outside, whatever the area's switches
  // say.
  if (m_dX <= 0 || m_dRight >= ax.Total() - 1) return 1;
  if (m_dY <= 0 || m_dBottom >= ay.Total() - 1) return 1;
  return 0;
}
