#pragma once
// The pictures a running stage draws from beside the program's own table:
// the chara-exclusive, sword and effect sheets of the database (the lists of
// scene_surfaces.h), the stage's background layer images, the two padded
// shot sheets and the darkness overlay around a hero with a light.
//
//   LoadBackLayerImages();             // the stage's layers into entries 55..62
//   BuildPaddedShotSheets();
//   LoadCharaExcBitmaps();
//   LoadSwordImages();
//   LoadEffectImages();
//   BuildDarknessSurfaces(hero.m_nSightDots, hero.m_Def.m_nSightShape);
//   DDSURFACEDATA* sheet = ResolveSurface({kSurfaceCharaExc, 4});   // entry 2, variant 0
//
// A picture that does not load leaves its surface empty (one line of the
// error log); drawing from an empty surface draws nothing.

#include <cstdint>

#include "stage/objects/graphic_source.h"

struct DDSURFACEDATA;

// Surfaces per database entry (entry 0 is the empty one and has none): entry
// n's variant k is at index per x (n - 1) + k.
inline constexpr int32_t kCharaExcSurfaces = 4;  // plain, mirrored cells, their system-memory copies
inline constexpr int32_t kSwordSurfaces = 4;     // the two pictures, their system-memory copies
inline constexpr int32_t kEffectSurfaces = 2;    // plain, its system-memory copy

// The system table's background entries the stage's layers replace.
inline constexpr int32_t kBackLayerImages = 8;

void LoadCharaExcBitmaps();
void LoadSwordImages();
void LoadEffectImages();
// Releases the three lists.
void ReleaseStageImages();

// Entries 55 + i of the system table from layer i's image (layers drawn with
// a colour, past the eighth or without a loadable picture get none).
void LoadBackLayerImages();

// Entries 63 and 64: every 16 x 16 shot cell of entries 20 and 21 at the
// centre of a 32 x 32 cell of colour 0.
void BuildPaddedShotSheets();
// True when either padded sheet lost its pixels (a lost display).
bool PaddedShotSheetsLost();

// Entry 65, the darkness twice the screen plus the light's hole, and entry 66,
// the spotlight cut out of it: a disc for shapes 1 and 2, else a square. A
// light below 0 (a damaged file) counts as none.
void BuildDarknessSurfaces(int32_t nSightDots, int32_t nShape);

// The surface a reference names; null for none, an unknown table or an
// index outside its list.
DDSURFACEDATA* ResolveSurface(const SURFACEREF& ref);
