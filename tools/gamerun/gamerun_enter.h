#pragma once
// How build/gamerun's --enter starts the program's run: a hook of start-up's
// first-scene step (g_FirstSceneHook) that sets up the run as the menus would
// have set it up and goes straight to the stage-play scene.
//
//   replay       the command line's file is a replay, played as the title's
//                replay choice plays it
//   challenge:K  the title's challenge choice, then stage K decided in the
//                stage select
//   story:N      a new story in slot 0 with auto-save, the hero on the node of
//                the world map's N-th stage (counting the entries that play a
//                stage, node by node), that stage decided in the map's prompt
//   free         nothing: start-up's own FreeStage path
//
// A stage that does not load ends start-up as the program's own failed load.

#include <cstdint>

#include "tools/gamerun/gamerun_options.h"

// Sets (or, for free, clears) the first-scene hook; nStage is K or N.
void InstallGamerunEnter(eGamerunEnter enter, int32_t nStage);
