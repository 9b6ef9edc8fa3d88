#pragma once
// cEffectObj: one effect animation of the play screen: the frames of an
// Effect record drawn at a point of the stage, one after the other, until
// its step list ends.
//
//   cEffectObj effect;
//   effect.CreateAtPoint(request);          // or CreateOnHit(n, a, b, scale, jx, jy)
//   while (effect.Draw(&g_SDBackBuffer, 0, env) == 0) {}
//
// The pictures are g_EffectSD's: entry 2(n - 1) as loaded, 2(n - 1) + 1 its
// system-memory copy, which a stretch reads unless DirectDraw stretches in
// video memory.

#include <cstdint>

#include "stage/objects/anime_sequence.h"
#include "stage/objects/drect.h"
#include "stage/services/effect_request.h"

struct DDSURFACEDATA;
struct cPlayScreenEnv;

class cEffectObj {
 public:
  int32_t m_nEffect = 0;  // Effect index; 0 when the number was bad (ends at once)
  double m_dX = 0;        // top-left corner, stage dots
  double m_dY = 0;
  int32_t m_nWidth = 0;   // drawn size
  int32_t m_nHeight = 0;
  int32_t m_bScaled = 0;  // the drawn size is not the frame size
  cAnimeSequence m_Anime;
  int32_t m_bFrozenAnim = 0;  // animates in frozen frames too
  int32_t m_bShown = 0;       // the player's first frame has been shown

  void CreateAtPoint(const EFFECTREQUEST& request);
  // Centred on the overlap of a and b (on (0, 0) when they do not meet),
  // moved by the jitter the simulation drew; scale above 1 grows a record
  // that grows with its hitter.
  void CreateOnHit(int32_t nEffect, const DRECT& a, const DRECT& b, int32_t nScale, int32_t nJitterX,
                   int32_t nJitterY);
  // The player on a copy of the effect's step list, from its start.
  void BuildFrames(int32_t nEffect);
  // One frame; 1 when the animation has ended.
  int32_t Draw(DDSURFACEDATA* lpDstSD, int32_t bFrozen, const cPlayScreenEnv& env);

 private:
  // The record index to use: a number with bit 0x8000 set or outside the
  // database is reported (the program closes) and becomes 0.
  static int32_t CheckedEffect(int32_t nEffect);
};
