#pragma once
// One play of a stage file of the play project (play_project.h), as the
// stage runner plays it: started as a free stage, the random generator seeded
// by the services' tick count, keys from a keys script, for a number of
// frames, until the play ends or until it grows too crowded (fuzz_play.h).
// After every frame the id tables are checked against the object lists. With
// digests, the state digest is taken after the build and at the end (it
// visits every cell of the block map: two of them cost a sixth of a play).
//
//   const cStagePlayRun run = PlayStageRun(kFuzzStageName, keys, 150, seed, true);
//   if (!run.problems.empty()) ...   // what the play reported, what broke
//
// Everything a player would see as an error counts as a problem: a message
// box, an error message of the play, a close request (a checked access that
// failed posts one) and an id that names no live object of that id. The
// messages the script language shows for code it cannot run
// (eval_messages.h) are counted apart: a stage whose code is faulty on
// purpose shows them, and the caller knows whether it is one.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/stagerun/keys_script.h"

struct cStagePlayRun {
  std::vector<uint64_t> digests;  // with digests: after the build and at the end
  std::vector<std::string> problems;
  int32_t nCodeErrors = 0;        // messages of the script language
  std::string strFirstCodeError;
  int32_t nFrames = 0;            // frames played
  bool bCrowded = false;          // ended by FuzzPlayCrowded
};

cStagePlayRun PlayStageRun(const std::string& stageName, const cKeysScript& keys, int32_t frames, uint32_t seed,
                           bool bDigests);
