/*
 * Keeps one play-screen message going, frame by frame. Setup copies the setup record, expands and
 * measures a text, and renders it into its own surface in Off_Msg. Draw counts a timed duration
 * and re-expands a re-evaluated text on its period, recreating the surface at the same list place
 * if the size changed. It then places the message through Place and ApplyLatch and blits the
 * surface or the 16-dot icon. End removes the surface before reporting the end.
 */
#include "app/scenes/presentation/message_obj.h"

#include <algorithm>
#include <string>
#include <iterator>
#include <utility>

#include "app/scenes/presentation/latched_position.h"
#include "app/scenes/presentation/message_text.h"
#include "app/scenes/presentation/play_screen_env.h"
#include "app/scenes/presentation/source_icon.h"
#include "app/scenes/scene_surfaces.h"
#include "core/math/truncate.h"
#include "core/thread/messages.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blit.h"
#include "platform/dd/device_records.h"
#include "platform/dd/fill.h"
#include "platform/dd/fonts.h"
#include "platform/dd/surface_containers.h"
#include "platform/dd/surface_tables.h"
#include "stage/objects/chara_base.h"
#include "stage/objects/hero.h"
#include "stage/objects/object_lists.h"
#include "stage/objects/scroll.h"
#include "stage/objects/stage_play.h"

namespace {


// The notice icon's cell in Accessory.bmp.
constexpr int32_t kNoticeIconX = 0;
constexpr int32_t kNoticeIconY = 48;

// Below the status bar.
constexpr int32_t kKeepInsideTop = 20;

// Modes 1 to 3 follow a chara by id and modes 4 to 6 follow the first hero. Within each three,
// (mode - 1) % 3 in Place picks above, below or centred.
bool FollowsChara(int32_t mode) { return mode >= 1 && mode <= 6; }

// Modes placed by screen coordinates (the others follow a chara or the stage).
bool ScreenPlaced(int32_t mode) { return mode == 0 || mode == 7; }

// The followed object: the chara of id (modes 1 to 3) or hero 0 (4 to 6).
const cCharaBase* FollowedChara(int32_t mode, int32_t id, const cPlayScreenEnv& env) {
  if (mode >= 4) return g_Heroes.empty() ? nullptr : &g_Heroes.front();
  return env.lpPlay != nullptr ? env.lpPlay->FindCharaById(id) : nullptr;
}

}  // namespace

// Clamped to 1..kMessageSurfaceMax on each side, so a surface is never zero-sized nor larger than
// the limit.
void cMessageObj::MeasureText(int32_t* lpWidth, int32_t* lpHeight, const std::string& text) {
  MeasureMessageText(lpWidth, lpHeight, text);
  *lpWidth = std::clamp(*lpWidth, 1, kMessageSurfaceMax);
  *lpHeight = std::clamp(*lpHeight, 1, kMessageSurfaceMax);
}

void cMessageObj::Setup(const cMessageSetup& setup, int32_t bKeepSurface, const cPlayScreenEnv& env) {
  m_nKind = setup.m_nKind;
  m_strText = setup.m_strText;
  // The unexpanded text is kept so that a re-evaluating message can expand it afresh every period.
  m_strSource = setup.m_strText;
  m_nIconSource = setup.m_nIconSource;
  m_nIconIndex = setup.m_nIconIndex;
  m_nIconCell = setup.m_nIconCell;
  m_nPosMode = setup.m_nPosMode;
  m_nBlockX = setup.m_nBlockX;
  m_nBlockY = setup.m_nBlockY;
  m_nOffsetX = setup.m_nOffsetX;
  m_nOffsetY = setup.m_nOffsetY;
  m_bKeepInside = setup.m_nKeepInside;
  m_bStay = setup.m_nStay;
  m_nDurationMode = setup.m_nDurationMode;
  m_nRemaining = setup.m_nDurationFrames;
  m_bCountWhileFrozen = setup.m_nCountWhileFrozen;
  m_nCharaId = setup.m_nCharaId;
  m_bExpand = setup.m_nExpand;
  m_bReEvaluate = setup.m_nReEvaluate;
  m_nPeriod = setup.m_nPeriod;
  m_bWindow = setup.m_nWindow;
  m_nCmdValue1 = setup.m_nCmdValue1;
  m_nCmdValue2 = setup.m_nCmdValue2;
  m_bLatched = 0;
  m_dOpening = 0;
  // Only a message that waits for the advance key opens with a growing window, and only when the
  // setup does not turn the opening off.
  m_bOpening = (m_nDurationMode == 0 && setup.m_nNoOpening == 0) ? 1 : 0;

  if (m_bExpand != 0) ExpandMessageVariables(m_strText, env);
  if (m_nKind == kMessageText) {
    MeasureText(&m_nWidth, &m_nHeight, m_strText);
    if (bKeepSurface == 0 || m_lpSurface == nullptr) CreateSurface();
    Render(m_lpSurface);
  } else if (m_nKind == kMessageIcon || m_nKind == kMessageNotice) {
    m_nWidth = 16;
    m_nHeight = 16;
  } else {
    m_nWidth = 0;
    m_nHeight = 0;
  }
}

void cMessageObj::CreateSurface() { CreateSurfaceAt(Off_Msg.ListSize()); }

void cMessageObj::CreateSurfaceAt(int32_t index) {
  const int32_t place = std::clamp(index, 0, Off_Msg.ListSize());
  const int32_t bSystemMemory = (lpDTCon == nullptr && IsVideoMemoryLow()) ? 1 : 0;
  const bool ok = DDInsertSurface_List(Off_Msg, g_MsgBmp, place, m_nWidth, m_nHeight, 1, bSystemMemory,
                                       DTMEMORYTYPE_VIDEO_RT, nullptr);
  // The new element sits at place in both lists, so each list is walked to it to take its address.
  m_lpSurface = &*std::next(Off_Msg.begin(), place);
  m_lpBitmap = &*std::next(g_MsgBmp.begin(), place);
  if (!ok) RequestClose();
}

void cMessageObj::Render(DDSURFACEDATA* lpSD) {
  if (lpSD == nullptr) return;
  // Filled in every mode: a text rendered again into its kept surface must
  // not land on the old glyphs.
  DDFillSurface(lpSD, 0);
  Font& font = g_Fonts[1];
  if (m_bWindow != 0) {
    font.DrawTextBox(lpSD, 1, 1, 0, 0, m_strText.c_str(), 0);
  } else {
    font.DrawText(lpSD, 1, 1, m_strText.c_str());
  }
}

int32_t cMessageObj::SurfaceIndex() const {
  // A linear walk comparing addresses. The index lets a recreated surface go back to the same
  // place in Off_Msg.
  if (m_lpSurface == nullptr) return -1;
  int32_t index = 0;
  for (const DDSURFACEDATA& sd : Off_Msg) {
    if (&sd == m_lpSurface) return index;
    ++index;
  }
  return -1;
}

void cMessageObj::ReleaseSurface() {
  if (m_lpSurface != nullptr) DDRemoveSurface_List(Off_Msg, g_MsgBmp, m_lpSurface);
  m_lpSurface = nullptr;
  m_lpBitmap = nullptr;
}

int32_t cMessageObj::End() {
  ReleaseSurface();
  return 1;
}

bool cMessageObj::Place(int32_t* x, int32_t* y, bool* lpGone, const cPlayScreenEnv& env) {
  *lpGone = false;
  const double scrollX = env.ScrollPosX();
  const double scrollY = env.ScrollPosY();
  const int32_t ox = m_nOffsetX;
  const int32_t oy = m_nOffsetY;
  const int32_t w = m_nWidth;
  const int32_t h = m_nHeight;
  if (FollowsChara(m_nPosMode)) {
    const cCharaBase* lpChara = FollowedChara(m_nPosMode, m_nCharaId, env);
    if (lpChara == nullptr) {
      *lpGone = true;
      return false;
    }
    const cScreenRect rc = lpChara->ScreenRectNow(env.AxisX(), env.AxisY());
    // The message is centred on the chara's graphic. For a rect left of 200, a 32-dot graphic and
    // a 50-dot message, x = 216 - 25 + ox = 191 + ox.
    const int32_t centreX = rc.left + lpChara->m_nGraphicW / 2;
    *x = centreX - w / 2 + ox;
    switch ((m_nPosMode - 1) % 3) {
      case 0:  // above
        *y = rc.top - h + oy;
        break;
      case 1:  // below
        *y = rc.top + lpChara->m_nGraphicH + 1 + oy;
        break;
      default:  // centred
        *y = rc.top + lpChara->m_nGraphicH / 2 - h / 2 + oy;
        break;
    }
  } else if (m_nPosMode == 0) {
    *x = 320 - w / 2 + ox;
    *y = 240 - h / 2 + oy;
  } else if (m_nPosMode == 7) {
    *x = m_nBlockX * 32 + ox;
    *y = m_nBlockY * 32 + oy;
  } else if (m_nPosMode == 8) {
    *x = TruncToInt((m_nBlockX + kCameraMarginBlocks) * 32.0 + ox - scrollX);
    *y = TruncToInt((m_nBlockY + kCameraMarginBlocks) * 32.0 + oy - scrollY);
  } else {
    // A mode outside 0..8 draws nothing but, unlike a lost chara, does not end the message.
    return false;
  }

  // Latching follows the mode's placing, so it can replace the fresh position with the remembered
  // one. Keep-inside clamps after that.
  ApplyLatch(x, y, ScreenPlaced(m_nPosMode), m_bStay, {m_bLatched, m_nLatchedX, m_nLatchedY}, scrollX,
             scrollY);
  if (m_bKeepInside != 0) {
    if (*x < 0) *x = 0;
    if (*x + m_nWidth > 638) *x = 640 - m_nWidth;
    if (*y < kKeepInsideTop) *y = kKeepInsideTop;
    if (*y + m_nHeight > 478) *y = 480 - m_nHeight;
  }
  return true;
}

int32_t cMessageObj::Draw(DDSURFACEDATA* lpDstSD, int32_t bFrozen, const cPlayScreenEnv& env) {
  // A timed message counts only in unfrozen frames, unless it counts while frozen. With 30
  // remaining, it ends on the 31st counted Draw, when the count drops below 0.
  if (m_nDurationMode == 2 && (bFrozen == 0 || m_bCountWhileFrozen != 0)) {
    if (--m_nRemaining < 0) return End();
  }
  // A wait, or any other kind not drawn here, only counts its frames.
  if (m_nKind != kMessageText && m_nKind != kMessageIcon && m_nKind != kMessageNotice) return 0;

  // Re-expansion runs on frames that are multiples of the period and starts from the unexpanded
  // source. The surface is touched only when the text changed.
  if (m_nKind == kMessageText && m_bExpand != 0 && m_bReEvaluate != 0 && m_nPeriod > 0 &&
      env.FrameCount() % m_nPeriod == 0) {
    std::string text = m_strSource;
    ExpandMessageVariables(text, env);
    if (text != m_strText) {
      m_strText = std::move(text);
      int32_t w = 0;
      int32_t h = 0;
      MeasureText(&w, &h, m_strText);
      if (w != m_nWidth || h != m_nHeight || m_lpSurface == nullptr) {
        const int32_t index = SurfaceIndex();
        ReleaseSurface();
        m_nWidth = w;
        m_nHeight = h;
        // The new surface goes back to the old one's place in Off_Msg, or to the end when there
        // was none.
        CreateSurfaceAt(index < 0 ? Off_Msg.ListSize() : index);
      }
      Render(m_lpSurface);
    }
  }

  int32_t x = 0;
  int32_t y = 0;
  bool bGone = false;
  if (!Place(&x, &y, &bGone, env)) return bGone ? End() : 0;

  if (m_nKind == kMessageText) {
    if (m_lpSurface != nullptr && m_lpSurface->bLost != 0) {
      m_lpSurface->bLost = 0;
      Render(m_lpSurface);
    }
    if (m_strText.empty()) return 0;
    // The opening lasts kMessageOpeningFrames draws, and the window grows by a tenth each draw. On
    // the 5th draw, a 100x40 message shows a 50x20 window offset by (25, 10). The text itself is
    // first blitted on the 11th draw.
    if (m_bOpening != 0 && m_dOpening < kMessageOpeningFrames) {
      m_dOpening += 1;
      const double s = m_dOpening * 0.1;
      if (m_bWindow != 0) {
        const int32_t w = TruncToInt(s * m_nWidth);
        const int32_t h = TruncToInt(s * m_nHeight);
        g_Fonts[1].DrawWindow(lpDstSD, x + (m_nWidth - w) / 2, y + (m_nHeight - h) / 2, w, h);
      }
      return 0;
    }
    DDBlt(lpDstSD, x, y, m_nWidth, m_nHeight, m_lpSurface, 0, 0, 1);
    return 0;
  }

  // Icons rise one dot every four frames as the countdown runs. With 30 remaining there is no
  // rise; with 10 remaining the icon is lifted 5 dots.
  const int32_t rise = (30 - m_nRemaining) / 4;
  if (m_nKind == kMessageIcon) {
    DrawSourceIcon(lpDstSD, x, y - rise, m_nIconSource, m_nIconIndex, m_nIconCell, env.lpResolve);
  } else {
    DDBlt(lpDstSD, x, y - rise, 16, 16, &g_SDTable[kBmpAccessory], kNoticeIconX, kNoticeIconY, 1);
  }
  return 0;
}
