#pragma once
// cPictureObj: one picture of the play screen (the ピクチャーの表示 command),
// drawn from its surface in g_PictureSD behind the block map (level 0) or in
// front of the objects (level 1), placed by the screen, the stage or a chara,
// optionally scaled, until the key, until the stage ends or for a number of
// frames.
//
//   cPictureObj picture;
//   picture.Setup(request, sd.nWidth, sd.nHeight);
//   while (picture.Draw(&g_SDBackBuffer, &sd, 0, env) == 0) {}

#include <cstdint>

#include "stage/services/picture_request.h"

struct DDSURFACEDATA;
struct cPlayScreenEnv;

class cPictureObj {
 public:
  int16_t m_nPicture = 0;
  int32_t m_nPosMode = 0;  // 0 screen centre, 1 the chara, 2 the hero, 3 screen, 4 stage blocks
  int32_t m_nX = 0;        // blocks (modes 3, 4) or the stage dots it was shown at (1, 2)
  int32_t m_nY = 0;
  int32_t m_nOffsetX = 0;
  int32_t m_nOffsetY = 0;
  int32_t m_nWidth = 0;  // drawn size
  int32_t m_nHeight = 0;
  int32_t m_bScaled = 0;
  int32_t m_nLevel = 0;
  int32_t m_nDurationMode = 0;  // 0 until the key, 1 until the stage ends, 2 timed
  int32_t m_nCharaId = -1;
  int32_t m_nRemaining = 0;
  int32_t m_bCountWhileFrozen = 0;
  int32_t m_bStay = 0;
  int32_t m_bLatched = 0;
  int32_t m_nLatchedX = 0;
  int32_t m_nLatchedY = 0;
  int32_t m_nCmdValue1 = 0;  // shown with its picture ID
  int32_t m_nCmdValue2 = 0;  // the picture ID
  double m_dCentreX = 0;     // the followed chara's last centre, stage dots
  double m_dCentreY = 0;
  int32_t m_nHandle = 0;     // the presentation's name for it, 0 none

  // Takes the request's values; the drawn size is the surface's (w x h) at
  // the request's percent, rounded half away from zero.
  void Setup(const PICTUREREQUEST& request, int32_t w, int32_t h);
  // One frame from lpPictureSD; 1 when the picture has ended.
  int32_t Draw(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpPictureSD, int32_t bFrozen, const cPlayScreenEnv& env);
  // The stage position of a chara-centred picture: the followed chara's
  // centre now, or its last one when it has gone.
  void PosFromChara(int32_t* x, int32_t* y, const cPlayScreenEnv& env);
  // This frame's screen position, latched as asked: Draw's placing step.
  // False for a position mode outside the table (nothing is drawn).
  bool Place(int32_t* x, int32_t* y, const cPlayScreenEnv& env);
};
