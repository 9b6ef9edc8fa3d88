#pragma once
// The pixels of the play screen that the stage itself shows: background
// layers, the block map, objects, status bar and remaining time. Everything
// is drawn from what the running stage holds unstepped (layers, the grid's
// parts, the save data, hero 0's HP and SP) and from a frame's draw list
// (cCharaDrawList); nothing here writes the play state or draws a random
// number, so a list can be drawn any number of times.
//
//   cStageDrawing drawing{play, list, SceneGraphicEnv()};
//   drawing.DrawBackLayers(&g_SDBackBuffer, 0);
//   drawing.DrawBlockMap(&g_SDBackBuffer, 0);
//   drawing.DrawObjects(&g_SDBackBuffer);
//   drawing.DrawBlockMap(&g_SDBackBuffer, 1);
//   drawing.DrawBackLayers(&g_SDBackBuffer, 1);
//   drawing.DrawOverlays(&g_SDBackBuffer);        // distance ranges, the light mask
//   drawing.DrawStatusBar(&g_SDBackBuffer);
//   drawing.DrawTimeLimit(&g_SDBackBuffer, 1);
//   drawing.DrawHint(&g_SDBackBuffer);

#include <cstdint>

#include "stage/objects/chara_draw_list.h"
#include "stage/objects/graphic_source.h"

class cStagePlay;
struct DDSURFACEDATA;

// The display facts the stage's graphics are resolved with: the renderer,
// DirectDraw's video-memory stretching (System.ini) and the eight chara
// sheets' sizes as loaded. The scene fills its lists' Env and selects the
// chara-effect work surfaces with it.
cGraphicEnv SceneGraphicEnv();

// The back layers' auto-scroll, once per drawn frame outside the pause
// phase (3); layers past the eighth have no image and do not move.
void ScrollBackLayers(int32_t nPhase);

class cStageDrawing {
 public:
  cStageDrawing(const cStagePlay& play, const cCharaDrawList& draw, const cGraphicEnv& env)
      : m_Play(play), m_Draw(draw), m_Env(env) {}

  // front 0: the layers behind the blocks (colour 16 when none is drawn);
  // 1: those in front of the objects.
  void DrawBackLayers(DDSURFACEDATA* lpSD, int32_t front) const;
  // The cells of the list's blocks on layer (0 behind the objects, 1 in
  // front) whose conditions held and whose part is not hidden.
  void DrawBlockMap(DDSURFACEDATA* lpSD, int32_t layer) const;
  // Hero, items, charas and shots, layer by layer when the stage draws by
  // layers, else in one pass in that order.
  void DrawObjects(DDSURFACEDATA* lpSD) const;
  // The distance ranges, then hero 0's light mask, drawn over the front
  // layers.
  void DrawOverlays(DDSURFACEDATA* lpSD) const;
  // The status bar at the top, while the stage enabled it.
  void DrawStatusBar(DDSURFACEDATA* lpSD) const;
  // The remaining seconds; with bSound the warning sound once per second
  // while they are at or below the stage's warning time.
  void DrawTimeLimit(DDSURFACEDATA* lpSD, int32_t bSound) const;
  // The hint line at the bottom: how to leave a run started on one stage
  // file (text 27) or by the editor (text 26).
  void DrawHint(DDSURFACEDATA* lpSD) const;

  // One entry of the list (a chara, its gauge, mark or box).
  void DrawEntry(DDSURFACEDATA* lpSD, const CHARADRAW& entry) const;
  void DrawItem(DDSURFACEDATA* lpSD, const ITEMDRAW& item) const;
  void DrawShot(DDSURFACEDATA* lpSD, const SHOTDRAW& shot) const;

 private:
  void DrawObjectLayer(DDSURFACEDATA* lpSD, bool layered, int32_t layer) const;
  void DrawChara(DDSURFACEDATA* lpSD, const CHARADRAW& entry) const;
  void DrawGauge(DDSURFACEDATA* lpSD, const CHARADRAW& entry) const;
  void DrawHeroBox(DDSURFACEDATA* lpSD, const CHARADRAW& entry) const;
  void DrawLightMask(DDSURFACEDATA* lpSD, const CHARADRAW& entry) const;
  void DrawDistanceRange(DDSURFACEDATA* lpSD, const CHARADRAW& entry) const;

  const cStagePlay& m_Play;
  const cCharaDrawList& m_Draw;
  cGraphicEnv m_Env;
};

// The palette colour of a distance range: colour choice 0..7 of the eight
// animated groups, one shade further every 8 frames of its phase unless the
// palette cycles by itself; -1 (drawn nothing) for a choice outside 0..7.
int32_t DistanceRangeColour(int32_t nColour, int32_t nPhase, int32_t bPaletteCycles);

// The width of a status-bar gauge in dots (0..50): value x 50 / maximum in
// 64 bits, 0 for a maximum of 0 or below.
int32_t StatusGaugeWidth(int64_t value, int64_t maximum);
