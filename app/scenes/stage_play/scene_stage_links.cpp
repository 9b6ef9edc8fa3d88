#include "app/scenes/stage_play/scene_stage_links.h"

// The rankings and the text menu are drawn and kept by their own modules;
// until they are part of the program a run takes no places, asks no name and
// draws no table, panel or menu text.

void LoadRunRanking() {}

int32_t RunRankingPlace(int32_t /*table*/, int32_t /*value*/) { return -1; }

void InsertRunRanking(int32_t /*table*/, const std::string& /*name*/, int32_t /*value*/) {}

int32_t SaveRunRanking() { return 0; }

int32_t AskRankingName(std::string& /*name*/) { return 0; }

void DrawResultPanelOf(const cSceneStagePlay& /*scene*/) {}

void DrawRankingTableOf(const cSceneStagePlay& /*scene*/) {}

void DrawTextMenuOf(int32_t /*x*/, int32_t /*y*/, int32_t /*first*/, int32_t /*count*/, int32_t /*cursor*/) {}
