#include "app/scenes/scene_types.h"

namespace {

// No scene is built yet: every type runs an empty frame.
constexpr cSceneCreators kProgramScenes{};

const cSceneCreators* g_lpSceneCreators = &kProgramScenes;

}  // namespace

const cSceneCreators& SceneCreators() { return *g_lpSceneCreators; }

void SetSceneCreators(const cSceneCreators* lpCreators) {
  g_lpSceneCreators = lpCreators != nullptr ? lpCreators : &kProgramScenes;
}
