/*
 * Keeps the play screen's messages, effect animations and pictures in lists, hands out their
 * handles and draws them each frame, erasing whatever reports it has ended. m_PictureList is
 * paired position by position with the global g_PictureSD and g_PictureBmp lists, so every insert
 * or erase in one is matched in the others. ShowPicture reloads a reused slot only when its file
 * name differs. Removing a message releases its surface first. The screen effect turns the virtual
 * back buffer on while one runs and off when it stops.
 */
#include "app/scenes/presentation/play_presentation.h"

#include <iterator>
#include <string>

#include "app/scenes/presentation/message_text.h"
#include "app/scenes/presentation/play_screen_env.h"
#include "app/scenes/scene_surfaces.h"
#include "core/log/report_log.h"
#include "core/mesbox/error_mesbox.h"
#include "core/thread/messages.h"
#include "platform/dd/device_records.h"
#include "platform/dd/display_state.h"
#include "platform/dd/draw_batches.h"
#include "platform/dd/surface_containers.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_from_file.h"
#include "platform/dd/virtual_back_buffer.h"
#include "records/database/database.h"

namespace {

template <class T>
typename cList<T>::iterator At(cList<T>& list, int32_t index) {
  // There is no bounds check, so index must come from a find over the same list order or equal the
  // list's size.
  return std::next(list.begin(), index);
}

// Loads the picture file into sd; false after the failure was shown, logged
// and the program asked to close.
bool LoadPictureSurface(DDSURFACEDATA& sd, BITMAPDATA& bd, const std::string& file, int32_t percent,
                        const cPlayScreenEnv& env) {
  DDReleaseSurface(&sd);
  SetSurfaceName(bd.szFileName, file.c_str());
  bd.bTransparent = 1;
  bd.bSystemMemory = 0;
  // Only DirectDraw (no lpDTCon) with a scaled picture may move the surface to system memory. That
  // happens when video stretching is off or video memory is low.
  if (lpDTCon == nullptr && percent != 100) {
    const bool bVideoStretch = env.graphics.bVideoStretch != 0 && !IsVideoMemoryLow();
    bd.bSystemMemory = bVideoStretch ? 0 : 1;
  }
  const int32_t code = DDCreateSurfaceFromFile(&sd, file.c_str(), 1, g_nBpp.load(), bd.bSystemMemory,
                                               DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0);
  // On failure the error is shown and logged and a close is requested. The caller then drops the
  // slot.
  if (DDCheckCreateResult(code)) return true;
  ErrMesBoxF("%s 読み込み失敗！", file.c_str());
  ReportLog("%s 読み込み失敗！", file.c_str());
  RequestClose();
  return false;
}

}  // namespace

cPlayPresentation::~cPlayPresentation() {
  ClearPictures();
  m_MessageList.clear();
  ClearMessageSurfaces();
}

// --- messages ---

cList<cMessageObj>::iterator cPlayPresentation::FindMessage(int32_t handle) {
  // Handle 0 names nothing, so it never matches a message whose handle was never assigned.
  if (handle == 0) return m_MessageList.end();
  for (auto it = m_MessageList.begin(); it != m_MessageList.end(); ++it) {
    if (it->m_nHandle == handle) return it;
  }
  return m_MessageList.end();
}

cList<cMessageObj>::iterator cPlayPresentation::FindMessageById(int32_t id) {
  for (auto it = m_MessageList.begin(); it != m_MessageList.end(); ++it) {
    if (it->m_nCmdValue1 != 0 && it->m_nCmdValue2 == id) return it;
  }
  return m_MessageList.end();
}

int32_t cPlayPresentation::ShowMessage(const cMessageSetup& setup, const cPlayScreenEnv& env) {
  // Only a use-ID request can replace an existing message. Otherwise it points at end, and the new
  // message is appended.
  auto it = setup.m_nCmdValue1 != 0 ? FindMessageById(setup.m_nCmdValue2) : m_MessageList.end();
  if (it != m_MessageList.end()) {
    bool bSameSize = false;
    if (setup.m_nKind == kMessageText && it->m_nKind == kMessageText && it->m_lpSurface != nullptr) {
      std::string text = setup.m_strText;
      if (setup.m_nExpand != 0) ExpandMessageVariables(text, env);
      int32_t w = 0;
      int32_t h = 0;
      cMessageObj::MeasureText(&w, &h, text);
      // The old surface is reused only when both messages are text and the new text, after
      // variable expansion, measures exactly the old width and height.
      bSameSize = w == it->m_nWidth && h == it->m_nHeight;
    }
    if (bSameSize) {
      // A reused message keeps its handle and its place in the list.
      it->Setup(setup, 1, env);
      m_nShownMessage = it->m_nHandle;
      return m_nShownMessage;
    }
    it->ReleaseSurface();
    // erase returns the following element, so the emplace below puts the new message where the old
    // one stood.
    it = m_MessageList.erase(it);
  }
  auto added = m_MessageList.emplace(it, setup, env);
  // Handles start at 1 and only grow, so a removed message's handle does not name a newer one.
  added->m_nHandle = ++m_nNextMessage;
  m_nShownMessage = added->m_nHandle;
  return m_nShownMessage;
}

void cPlayPresentation::RemoveMessage(int32_t handle) {
  auto it = FindMessage(handle);
  if (it == m_MessageList.end()) return;
  it->ReleaseSurface();
  m_MessageList.erase(it);
}

void cPlayPresentation::RemoveMessageById(int32_t id) {
  auto it = FindMessageById(id);
  if (it == m_MessageList.end()) return;
  it->ReleaseSurface();
  m_MessageList.erase(it);
}

void cPlayPresentation::RemoveShownMessage() { RemoveMessage(m_nShownMessage); }

void cPlayPresentation::ClearMessageSurfaces() {
  for (cMessageObj& message : m_MessageList) {
    // The pointers into Off_Msg and g_MsgBmp are cleared before those lists are released, so no
    // message keeps a pointer to a released surface.
    message.m_lpSurface = nullptr;
    message.m_lpBitmap = nullptr;
  }
  DDReleaseSurfaces_List(Off_Msg);
  Off_Msg.clear();
  g_MsgBmp.clear();
}

void cPlayPresentation::DrawMessages(DDSURFACEDATA* lpDstSD, int32_t bFrozen, const cPlayScreenEnv& env) {
  for (auto it = m_MessageList.begin(); it != m_MessageList.end();) {
    if (it->Draw(lpDstSD, bFrozen, env) != 0) {
      it = m_MessageList.erase(it);
    } else {
      ++it;
    }
  }
}

// --- effects ---

void cPlayPresentation::ClearEffects() { m_EffectList.clear(); }

void cPlayPresentation::AddEffect(const EFFECTREQUEST& effect) { m_EffectList.emplace_back().CreateAtPoint(effect); }

void cPlayPresentation::AddHitEffect(int32_t nEffect, const DRECT& a, const DRECT& b, int32_t nScale,
                                     int32_t nJitterX, int32_t nJitterY) {
  m_EffectList.emplace_back().CreateOnHit(nEffect, a, b, nScale, nJitterX, nJitterY);
}

void cPlayPresentation::DrawEffects(DDSURFACEDATA* lpDstSD, int32_t bFrozen, const cPlayScreenEnv& env) {
  // Every effect draws inside one sprite batch, and the batch is ended even when the list is
  // empty.
  DDBeginSpriteBatch(0);
  for (auto it = m_EffectList.begin(); it != m_EffectList.end();) {
    if (it->Draw(lpDstSD, bFrozen, env) != 0) {
      it = m_EffectList.erase(it);
    } else {
      ++it;
    }
  }
  DDEndSpriteBatch();
}

// --- pictures ---

int32_t cPlayPresentation::FindPicture(int32_t handle) const {
  if (handle == 0) return -1;
  int32_t index = 0;
  for (const cPictureObj& picture : m_PictureList) {
    if (picture.m_nHandle == handle) return index;
    ++index;
  }
  return -1;
}

int32_t cPlayPresentation::FindPictureById(int32_t id) const {
  int32_t index = 0;
  for (const cPictureObj& picture : m_PictureList) {
    if (picture.m_nCmdValue1 != 0 && picture.m_nCmdValue2 == id) return index;
    ++index;
  }
  return -1;
}

void cPlayPresentation::ErasePictureAt(int32_t index) {
  // The list entry goes first. Then the surface and descriptor at the same index are removed from
  // the paired lists, which keeps the positions aligned.
  m_PictureList.erase(At(m_PictureList, index));
  DDRemoveSurface_List(g_PictureSD, g_PictureBmp, &*At(g_PictureSD, index));
}

void cPlayPresentation::ClearPictures() {
  // Surfaces are released, then all three lists are emptied together so they stay paired.
  DDReleaseSurfaces_List(g_PictureSD);
  g_PictureSD.clear();
  g_PictureBmp.clear();
  m_PictureList.clear();
}

void cPlayPresentation::HidePicture(int32_t id) {
  const int32_t index = FindPictureById(id);
  if (index >= 0) ErasePictureAt(index);
}

void cPlayPresentation::RemovePicture(int32_t handle) {
  const int32_t index = FindPicture(handle);
  if (index >= 0) ErasePictureAt(index);
}

int32_t cPlayPresentation::ShowPicture(const PICTUREREQUEST& request, const cPlayScreenEnv& env) {
  const std::string& file = g_Database.m_Pictures.CheckedVectorAt(request.nPicture).m_strFile;
  int32_t index = request.bUseId != 0 ? FindPictureById(request.nId) : -1;
  bool bLoad = true;
  if (index >= 0) {
    // The old entry is erased but its surface slot stays. A different file name reloads into the
    // slot, while the same name reuses the loaded surface.
    m_PictureList.erase(At(m_PictureList, index));
    bLoad = file != At(g_PictureBmp, index)->szFileName;
  } else {
    g_PictureSD.emplace_back();
    g_PictureBmp.emplace_back();
    // A new picture takes a fresh slot at the end. m_PictureList is one shorter at this point, so
    // the emplace below appends to it.
    index = g_PictureSD.ListSize() - 1;
  }
  DDSURFACEDATA& sd = *At(g_PictureSD, index);
  BITMAPDATA& bd = *At(g_PictureBmp, index);
  if (bLoad && !LoadPictureSurface(sd, bd, file, request.nPercent, env)) {
    // On a load failure the slot is dropped to keep the lists paired. If the request replaced an
    // ID, the old picture is already gone as well.
    DDRemoveSurface_List(g_PictureSD, g_PictureBmp, &sd);
    return 0;
  }
  cPictureObj& picture = *m_PictureList.emplace(At(m_PictureList, index));
  picture.Setup(request, sd.nWidth, sd.nHeight);
  if (request.bCharaPresent != 0) {
    // The request's chara centre plus the scroll gives stage dots, the unit PosFromChara keeps.
    picture.m_dCentreX = request.nCharaCenterX + env.ScrollX();
    picture.m_dCentreY = request.nCharaCenterY + env.ScrollY();
  }
  if (request.bPlaceNow != 0 && (picture.m_nPosMode == 1 || picture.m_nPosMode == 2)) {
    // Placing now stores the chara's current stage position in m_nX/m_nY, which Place uses when
    // following is off.
    picture.PosFromChara(&picture.m_nX, &picture.m_nY, env);
  }
  picture.m_nHandle = ++m_nNextPicture;
  return picture.m_nHandle;
}

void cPlayPresentation::DrawPictures(DDSURFACEDATA* lpDstSD, int32_t level, int32_t bFrozen,
                                     const cPlayScreenEnv& env) {
  auto picture = m_PictureList.begin();
  auto sd = g_PictureSD.begin();
  auto bd = g_PictureBmp.begin();
  // The three lists advance in step. An ended picture loses its entry, surface and descriptor
  // together. Pictures on the other level are skipped and do not count down.
  while (picture != m_PictureList.end() && sd != g_PictureSD.end() && bd != g_PictureBmp.end()) {
    if (picture->m_nLevel == level && picture->Draw(lpDstSD, &*sd, bFrozen, env) != 0) {
      DDReleaseSurface(&*sd);
      picture = m_PictureList.erase(picture);
      sd = g_PictureSD.erase(sd);
      bd = g_PictureBmp.erase(bd);
    } else {
      ++picture;
      ++sd;
      ++bd;
    }
  }
}

// --- the screen effect ---

void cPlayPresentation::StartScreenEffect(int32_t n, int32_t mode, int32_t loop) {
  m_ScrEffect.Start(n, mode, loop);
  // A 0 effect number after Start means nothing runs, so the virtual back buffer is switched off
  // if the Direct3D context had it on.
  if (m_ScrEffect.m_nEffect == 0 && lpDTCon != nullptr && lpDTCon->bVirBackBuffer != 0) DDSetVirBackBuffer(0);
}

int32_t cPlayPresentation::ScreenEffectRuns() {
  if (m_ScrEffect.m_nEffect == 0) return 0;
  // Switched on each frame if needed, and only when a Direct3D context exists and the buffer is
  // off.
  if (lpDTCon != nullptr && lpDTCon->bVirBackBuffer == 0) DDSetVirBackBuffer(1);
  return 1;
}

// --- the whole presentation ---

void cPlayPresentation::Reset() {
  m_MessageList.clear();
  m_EffectList.clear();
  m_ScrEffect.Clear();
  m_ScreenColor.Clear();
  // Picture surfaces are released here. Message surfaces follow after the message list is already
  // empty.
  ClearPictures();
  ClearMessageSurfaces();
}
