#pragma once
// What the stage-play scene takes from the rankings and the menu texts: the
// run's ranking file, the places of its results, the name entry, and the
// tables, the result panel and the continue prompt's text menu on the screen.
// Kept in one place so the scene's phases read as the game plays them.

#include <cstdint>
#include <string>

class cSceneStagePlay;

// The ranking file of the stage being started into the run's rankings.
void LoadRunRanking();
// The place value takes in ranking table table, -1 when it takes none.
int32_t RunRankingPlace(int32_t table, int32_t value);
// name and value entered in table at their place.
void InsertRunRanking(int32_t table, const std::string& name, int32_t value);
// The run's rankings written back to the stage's file; 0 when not written.
int32_t SaveRunRanking();
// The window thread's name dialog on name; 1 when it finished.
int32_t AskRankingName(std::string& name);

// The result panel of the scene's totals and places at (336, 224).
void DrawResultPanelOf(const cSceneStagePlay& scene);
// The selected ranking table at the ranking thread's position.
void DrawRankingTableOf(const cSceneStagePlay& scene);
// Texts first .. first + count - 1 of the project at (x, y), with a cursor column.
void DrawTextMenuOf(int32_t x, int32_t y, int32_t first, int32_t count, int32_t cursor);
