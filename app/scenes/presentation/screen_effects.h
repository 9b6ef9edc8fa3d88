#pragma once
// The screen effects' handlers by kind: g_ScrEffectHandlers[k] distorts the
// finished frame for a ScrEffect record of kind k (cScrEffect::KnownKind).
// cPlayPresentation::RunScreenEffect calls the one of the running effect
// once a frame, after everything else of the stage is drawn:
//
//   presentation.ScreenEffectRuns();                 // virtual back buffer on
//   ... the stage, objects, effects, messages ...
//   presentation.RunScreenEffect(bFrozen, env);      // the distortion
//
// Each handler copies the frame into its work surface (67; 68 for rotation,
// lens and mosaic; the chara effects' work surface for the zoom), fills the
// back buffer with colour 16 and draws the copy back distorted. A frozen
// frame draws the current state and changes none of it.

#include <array>
#include <cstdint>

#include "app/scenes/presentation/play_presentation.h"
#include "records/database/scr_effect.h"

using ScrEffectHandler = int32_t (cPlayPresentation::*)(int32_t bFrozen, const cPlayScreenEnv& env);

extern const std::array<ScrEffectHandler, cScrEffect::kMaxKind + 1> g_ScrEffectHandlers;

// The stripe size of a split: ceil(side / count); a count below 1 (a damaged
// file) gives 0, one plain copy of the frame.
int32_t SplitStripe(int32_t side, int32_t count);
