#pragma once
// The 16 x 16 icon of a graphic (a taken item's icon message, the carried
// item's hint): SourceIcon names the cell, this draws it.
//
//   DrawSourceIcon(&g_SDBackBuffer, 100, 40, source, g, p, nullptr);   // system table only

#include <cstdint>

#include "app/scenes/presentation/play_screen_env.h"

struct DDSURFACEDATA;

// Keyed; a cell of another size is stretched to 16 x 16. An invalid source
// or a surface the resolver (null: ResolveSystemSurfaceRef) does not find
// draws nothing.
void DrawSourceIcon(DDSURFACEDATA* lpDstSD, int32_t x, int32_t y, int32_t source, int32_t g, int32_t p,
                    SurfaceResolver resolve);
