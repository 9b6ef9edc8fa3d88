#pragma once
// Starting play of one stage file: from the open-stage dialog, from a stage
// named at start-up, and again after free play of a single file ends.
//
//   eStageFileLoad load;
//   if (!StartFreePlay(path, 1, &load) && load == eStageFileLoad::NotFound) ReportLog(...);

#include <cstdint>
#include <string_view>

#include "records/stage/load_stage_file.h"

// Resets g_SaveData for a new run, loads the stage (numbered: its newest
// numbered version) into g_Stage, g_StageInitial and g_HeroDef, and sets up
// the run: stage 1, the free-play lives (infinite for a run started on a stage
// file), the stage's name. 1 when the stage loaded; 0 otherwise, g_SaveData
// left reset. lpLoad (when given) receives how the load ended.
int32_t StartFreePlay(std::string_view path, int32_t numbered, eStageFileLoad* lpLoad = nullptr);

// Start-up's run of the stage file named by the command line or FreeStage:
// g_bFreeStage set, StartFreePlay, and the run kept to that one file (no next
// part, whatever its name). The stage runner starts its runs the same way.
int32_t StartFreeStage(std::string_view path, int32_t numbered, eStageFileLoad* lpLoad = nullptr);

// Game thread: asks the window thread for the open-stage dialog, which starts
// the chosen file; 1 when a file was chosen and started.
int32_t RequestOpenStage();
