#pragma once
// The pixels of a chara drawn through its chara effect (burst, split, wave,
// blink, rotation, circle, enlarge, lens, colour change, translucent,
// mosaic, blur): one handler per effect kind, read from a draw-list entry.
// The effect's state (value, counters, toggle) was stepped by the frame's
// pass; the handlers only draw, so an entry can be drawn any number of times.
//
//   cCharaCell cell = CharaCellOf(entry, env);         // sheet, cell, tint
//   g_CharaEffectDrawTable[entry.nEffectKind](&g_SDBackBuffer, entry, cell);
//
// A chara larger than its cell (a giant) is first drawn at its size into a
// work surface (g_lpCharaEffectWork and the system work entries 67..70) and
// the effect is applied to that copy. In Direct3D an invincible chara of a
// tint group is drawn with that group's pair of g_AnimTintTable.

#include <array>
#include <cstdint>

#include "platform/dd/blit.h"
#include "stage/objects/chara_draw_list.h"
#include "stage/objects/graphic_source.h"

struct DDSURFACEDATA;

// What the handlers draw from: the chara's graphic cell and where it goes.
struct cCharaCell {
  DDSURFACEDATA* lpSheet = nullptr;    // the sheet as the chara faces
  DDSURFACEDATA* lpReverse = nullptr;  // the opposite facing (the depth rotation's back side)
  int32_t nSrcX = 0;                   // the cell's top left in the sheet
  int32_t nSrcY = 0;
  int32_t nSide = 32;                  // the cell's side at scale 1
  cScreenRect rc;                      // where the chara is drawn
  int32_t nScale = 1;                  // giant scale
  int32_t bDirectDraw = 0;
  int32_t bBlended = 0;                // drawn with blend (the tint)
  BLENDPAIR pair;

  int32_t Width() const { return rc.right - rc.left + 1; }
  int32_t Height() const { return rc.bottom - rc.top + 1; }
  // Drawn at another size than its cell: the effects work on a copy.
  bool Scaled() const { return Width() != nSide || Height() != nSide; }
};

// The cell of an entry's graphic for the renderer, with its tint in Direct3D
// (groups 1..9 of g_AnimTintTable; any other group is drawn plain).
cCharaCell CharaCellOf(const CHARADRAW& entry, const cGraphicEnv& env);

inline constexpr int32_t kCharaEffectKinds = 17;
using CharaEffectDrawFn = void (*)(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell);
extern const std::array<CharaEffectDrawFn, kCharaEffectKinds> g_CharaEffectDrawTable;

// The handler of the entry's effect kind (a kind outside 0..16 draws plainly).
void DrawCharaWithEffect(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell);
