// The hint that a chara carries an item: its icon blinks above the chara.

#include "stage/objects/chara.h"
#include "stage/objects/chara_draw_list.h"

namespace chara_item_hint {

// The icon shows on frames 64..95 of each 96-frame cycle, a third of the time.
constexpr int32_t kShownFrom = 64;
constexpr int32_t kCycle = 96;

// Counts 0..95: 95 steps to 96, which wraps to 0.
int32_t NextFrames(int32_t frames) { return frames + 1 >= kCycle ? 0 : frames + 1; }

}  // namespace chara_item_hint

bool cChara::HasItemHint() const {
  return m_Item.m_bCarried && m_bOnScreen && !IsHiddenNow() && !m_Item.m_Def.m_bHidden;
}

void cChara::AppendItemHint(int32_t frames, const cScreenRect& rc, cCharaDrawList& draw) const {
  if (frames < chara_item_hint::kShownFrom) return;
  CHARADRAW entry;
  entry.nKind = kDrawItemHint;
  entry.nCharaId = m_nId;
  entry.nSource = m_Item.m_Def.m_nGraphicSource;
  entry.nGraphic = m_Item.m_Def.m_nGraphic;
  entry.nCell = m_Item.m_Def.m_nGraphicCell;
  // Places the icon's left a quarter of the item's width left of the chara's centre and its top
  // half the item's height above the chara, at a fixed 16 x 16 size.
  entry.rcScreen.left = rc.left + m_nGraphicW / 2 - m_Item.m_nGraphicW / 4;
  entry.rcScreen.top = rc.top - m_Item.m_nGraphicH / 2;
  entry.rcScreen.right = entry.rcScreen.left + 15;
  entry.rcScreen.bottom = entry.rcScreen.top + 15;
  entry.nLayer = m_Def.m_nZ;
  draw.Entries.push_back(entry);
}

void cChara::StepCarriedItemHint(cCharaDrawList* lpDraw) {
  if (!HasItemHint()) return;
  // The counter advances only while the hint applies, so it resumes where it stopped.
  m_nHintFrames = chara_item_hint::NextFrames(m_nHintFrames);
  if (lpDraw != nullptr) AppendItemHint(m_nHintFrames, m_rcScreen, *lpDraw);
}

void cChara::PreviewCarriedItemHint(const cScreenRect& rc, cCharaDrawList& draw) const {
  // A preview uses the value the next step would reach, without storing it.
  if (HasItemHint()) AppendItemHint(chara_item_hint::NextFrames(m_nHintFrames), rc, draw);
}
