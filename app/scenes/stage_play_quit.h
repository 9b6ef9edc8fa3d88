#pragma once
// The window's close reaches a stage that waits on the pause thread: called by
// the window thread with the workers parked; the waiting stage ends at its next
// step.

void SetStagePlayQuit();
