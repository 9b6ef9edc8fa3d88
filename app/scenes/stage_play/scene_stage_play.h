#pragma once
// cSceneStagePlay: the scene in which a stage is played (scene type 4). It is
// one object with the simulation's half (cStagePlay), so g_lpSceneStagePlay,
// which the simulation reads, points at it while it exists; the scene manager
// sets and clears that pointer.

#include <cstdint>

#include "app/scenes/scene.h"
#include "stage/objects/stage_play.h"

class cSceneStagePlay : public cScene, public cStagePlay {
 public:
  cSceneStagePlay() = default;
  ~cSceneStagePlay() override = default;

  int32_t m_nFps = 0;  // frames counted in the last full second; the manager writes it each frame
};
