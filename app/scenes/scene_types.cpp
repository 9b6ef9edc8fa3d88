/*
 * Holds the program's scene creator table and a pointer to the table in use, which SceneCreators
 * reads and SetSceneCreators replaces. The pointer starts at the program's table, so creation
 * works without any setup.
 */
#include "app/scenes/scene_types.h"

#include "app/scenes/menus/scene_option.h"
#include "app/scenes/menus/scene_stage_select.h"
#include "app/scenes/menus/scene_title.h"
#include "app/scenes/menus/scene_world_map.h"
#include "app/scenes/menus/scene_world_map_menu.h"
#include "app/scenes/stage_play/scene_stage_play.h"

namespace {

// A type without a creator runs an empty frame.
constexpr cSceneCreators kProgramScenes{.lpTitle = &MakeSceneTitle,
                                        .lpWorldMap = &MakeSceneWorldMap,
                                        .lpWorldMapMenu = &MakeSceneWorldMapMenu,
                                        .lpStageSelect = &MakeSceneStageSelect,
                                        .lpStagePlay = &CreateSceneStagePlay,
                                        .lpOption = &MakeSceneOption};

// Never null: SetSceneCreators maps null back to kProgramScenes, so SceneCreators can dereference
// it unchecked.
const cSceneCreators* g_lpSceneCreators = &kProgramScenes;

}  // namespace

const cSceneCreators& SceneCreators() { return *g_lpSceneCreators; }

void SetSceneCreators(const cSceneCreators* lpCreators) {
  g_lpSceneCreators = lpCreators != nullptr ? lpCreators : &kProgramScenes;
}
