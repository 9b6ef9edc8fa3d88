#pragma once
// The scene the program starts in: the title, or play of the stage file named
// by System.ini's FreeStage or the command line (its newest numbered version
// when one exists).

#include <string>

// freeStage: the stage named (FreeStage after the command line); cleared when
// the file does not exist. False when the named stage exists but cannot be
// started (its loader has said why): start-up ends.
bool ChooseFirstScene(std::string& freeStage);

// The game runner's way of entering a run from the command line: when set,
// ChooseFirstScene calls it instead, with the same contract. Null: nothing.
using FirstSceneHook = bool (*)(std::string& freeStage);
extern FirstSceneHook g_FirstSceneHook;
