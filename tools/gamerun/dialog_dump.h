#pragma once
// The picture a window shows while a dialog runs: the last presented frame
// (black before the first), scaled into the window as the presenter places
// it, with the dialog's layer blended over it the same way. 640 x 480,
// 0x00RRGGBB, top row first: what WriteFrameBmp takes.
//
//   const std::vector<uint32_t> shown = ComposeDialogFrame(g_FramePresenter.LastFrame(), dialog.Layer());

#include <cstdint>
#include <vector>

#include "platform/dd/frame_handoff.h"
#include "platform/ui/dialog_layer.h"

std::vector<uint32_t> ComposeDialogFrame(const cHandoffFrame& last, const cDialogLayer& layer);
