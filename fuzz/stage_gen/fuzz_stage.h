#pragma once
// A stage drawn from a fuzz input: one of a project's stages, with charas and
// items of scripts drawn from the input (fuzz_script.h) placed round the hero
// or anywhere on the stage, its edges included, and added to the stage
// palette, which the summons and item takes of the scripts name. What an
// editor could write: every part validates as drawn.
//
//   cFuzzBytes in(data, size);
//   cStageData stage = FuzzStage(in, {bases, g_CommonPalette, context}, false);
//   cKeysScript keys = FuzzKeys(in, 300);   // from what the stage left
//   cFuzzPlayDraw draw = FuzzPlayDraw(in, sources);   // all a fuzz input draws

#include <cstdint>
#include <vector>

#include "fuzz/stage_gen/fuzz_bytes.h"
#include "fuzz/stage_gen/fuzz_play.h"
#include "records/palette/common_palette.h"
#include "records/script/validate_context.h"
#include "records/stage/stage_data.h"
#include "tools/stagerun/keys_script.h"

struct cFuzzStageSources {
  const std::vector<cStageData>& bases;  // the project's stages, each with a hero
  const cCommonPalette& palette;         // the project's common palette
  const cValidateContext& project;       // its databases and common palette
};

// Charas and items drawn at most, each for the palette and for the
// placements; flows per chara, flows added to the hero (three inputs in four)
// and commands per item.
inline constexpr int32_t kFuzzPaletteParts = 2;
inline constexpr int32_t kFuzzPlacedCharas = 4;
inline constexpr int32_t kFuzzPlacedItems = 3;
inline constexpr int32_t kFuzzCharaFlows = 3;
inline constexpr int32_t kFuzzHeroFlows = 2;
inline constexpr int32_t kFuzzItemCommands = 3;

// With faulty code, the code lines may be ones the language reports
// (fuzz_code.h); without, none shows an error.
cStageData FuzzStage(cFuzzBytes& in, const cFuzzStageSources& sources, bool bFaultyCode = false);

// Key changes over frames play frames: directions and buttons 1 to 3.
cKeysScript FuzzKeys(cFuzzBytes& in, int32_t frames);

// All that one input of the simulation fuzz target draws, in its order: the
// random seed of the play, whether its code may be faulty (one input in
// two), the stage, and keys over kFuzzPlayFrames frames.
struct cFuzzPlayDraw {
  uint32_t nSeed = 0;
  bool bFaultyCode = false;
  cStageData stage;
  cKeysScript keys;
};
cFuzzPlayDraw FuzzPlayDraw(cFuzzBytes& in, const cFuzzStageSources& sources);
