#include "app/scenes/stage_play_quit.h"

// Nothing runs the pause thread yet, so no stage ever waits on it.
void SetStagePlayQuit() {}
