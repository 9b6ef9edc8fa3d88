#pragma once
// One play of a stage file of the play project (play_project.h), as the
// stage runner plays it: started as a free stage, the random generator seeded
// by the services' tick count, keys from a keys script, for a number of
// frames or until the play ends. After every frame the id tables are checked
// against the object lists; the state digest is taken after the build, every
// 30 frames and at the end.
//
//   const cStagePlayRun run = PlayStageRun(kFuzzStageName, keys, 300, seed);
//   if (!run.problems.empty()) ...   // what the play reported, what broke
//
// Everything a player would see as an error counts as a problem: a message
// box, an error message of the play, a close request (a checked access that
// failed posts one) and an id that names no live object of that id.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/stagerun/keys_script.h"

struct cStagePlayRun {
  std::vector<uint64_t> digests;  // after the build, every 30 frames and at the end
  std::vector<std::string> problems;
};

cStagePlayRun PlayStageRun(const std::string& stageName, const cKeysScript& keys, int32_t frames, uint32_t seed);
