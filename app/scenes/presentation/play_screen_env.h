#pragma once
// cPlayScreenEnv: what the play screen's presentation objects (messages,
// effect animations, pictures, the screen effect) read of the running stage
// and of the display. The scene fills one per frame; tests build one by hand,
// so no presentation object looks at g_lpSceneStagePlay or the scene itself:
//
//   cPlayScreenEnv env;
//   env.lpPlay = &play;                      // scroll, frame count, stage variables, charas
//   env.graphics.bDirectDraw = 1;            // the renderer and its stretching
//   env.drawLayers = [&] { DrawBackLayers(); };
//   presentation.DrawMessages(&g_SDBackBuffer, 0, env);
//
// Without lpPlay the objects see a stage at scroll (0, 0), frame 0, no charas
// and no stage variables.

#include <cstdint>
#include <functional>

#include "stage/objects/graphic_source.h"

class cScroll;
class cStagePlay;
struct DDSURFACEDATA;

// The camera margin in blocks: stage position (0, 0) is block 10 of the
// world, which the stage coordinates of messages and pictures count from.
inline constexpr int32_t kCameraMarginBlocks = 10;

// The surface a SURFACEREF names; null when the table does not hold it.
using SurfaceResolver = DDSURFACEDATA* (*)(const SURFACEREF& ref);

// The system table's entry; null for the per-stage tables, which only the
// stage-play scene holds.
DDSURFACEDATA* ResolveSystemSurfaceRef(const SURFACEREF& ref);

// Less than a fifth of the video memory is free (DirectDraw then keeps new
// pictures in system memory). A display that reports no video memory at all
// has nothing to run short of.
bool IsVideoMemoryLow();

struct cPlayScreenEnv {
  const cStagePlay* lpPlay = nullptr;
  cGraphicEnv graphics;
  SurfaceResolver lpResolve = nullptr;  // null: ResolveSystemSurfaceRef
  std::function<void()> drawLayers;     // the back and front background layers; empty draws nothing
  int32_t bFollowCharaPictures = 0;     // chara-centred pictures follow their chara

  DDSURFACEDATA* Resolve(const SURFACEREF& ref) const {
    return lpResolve != nullptr ? lpResolve(ref) : ResolveSystemSurfaceRef(ref);
  }
  // The cameras; without a stage two that stand at 0.
  const cScroll& AxisX() const;
  const cScroll& AxisY() const;
  // The scroll position, and truncated.
  double ScrollPosX() const;
  double ScrollPosY() const;
  int32_t ScrollX() const;
  int32_t ScrollY() const;
  int32_t FrameCount() const;
};
