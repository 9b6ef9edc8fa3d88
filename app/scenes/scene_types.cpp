#include "app/scenes/scene_types.h"

#include "app/scenes/stage_play/scene_stage_play.h"

namespace {

// The scenes built so far; the other types run an empty frame.
constexpr cSceneCreators kProgramScenes{nullptr, nullptr, nullptr, nullptr, &CreateSceneStagePlay, nullptr};

const cSceneCreators* g_lpSceneCreators = &kProgramScenes;

}  // namespace

const cSceneCreators& SceneCreators() { return *g_lpSceneCreators; }

void SetSceneCreators(const cSceneCreators* lpCreators) {
  g_lpSceneCreators = lpCreators != nullptr ? lpCreators : &kProgramScenes;
}
