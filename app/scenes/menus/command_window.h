#pragma once
// A menu of cCmd entries drawn as a framed window of font 1: one 16-dot row
// per enabled entry, its label 16 dots in from the left edge, where the caller
// draws its cursor image (moved with g_MenuCursor.Move on origin (x, y), step
// (0, 16), one column and CountEnabledCmds rows).
//
//   const int32_t x = CmdWindowLeft(320, menu);
//   DrawCmdWindow(&g_SDBackBuffer, x, 200, menu);

#include <cstdint>

#include "core/containers/checked_vector.h"
#include "platform/dd/surface_data.h"
#include "records/menu/cmd.h"

// The left x that centres the window on centreX; centreX itself when no
// enabled entry has a label.
int32_t CmdWindowLeft(int32_t centreX, const cVector<cCmd>& cmds);
// The window at (x, y), (L + 1) x 16 wide for the longest enabled label of L
// characters; nothing when L is 0.
void DrawCmdWindow(DDSURFACEDATA* lpDstSD, int32_t x, int32_t y, const cVector<cCmd>& cmds);
