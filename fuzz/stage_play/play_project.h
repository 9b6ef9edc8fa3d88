#pragma once
// The project the simulation fuzz target plays its stages in: the sample
// project, generated once per process into a scratch folder that becomes the
// current folder, and started as the stage runner starts it (the data steps of
// start-up, the project's validation context installed for the whole run).
// Its stages are loaded once, as the bases of the drawn stages.
//
//   const cPlayProject& project = PlayProject();    // first call sets it up
//   FuzzStage(in, {project.bases, g_CommonPalette, project.context});
//
// Any failure to set it up aborts: a run without its project finds nothing.

#include <string>
#include <vector>

#include "records/script/validate_context.h"
#include "records/stage/stage_data.h"

struct cPlayProject {
  cValidateContext context;
  std::vector<cStageData> bases;  // the sample's stages but the crowded one
};

const cPlayProject& PlayProject();

// The texts of the message boxes asked for since the last call (answered at
// once, never shown).
std::vector<std::string> TakePlayBoxes();

// The data path the drawn stage is played from (numbered), and its writer:
// the stage as the editor saves it, its first numbered version.
inline constexpr char kFuzzStageName[] = "data\\stg4\\fuzz.stg4";
void WritePlayStage(cStageData& stage);
