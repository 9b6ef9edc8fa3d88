#pragma once
// The state digests of a stage played three ways: by the whole program
// (build/gamerun --digests: one play line a build and play frame), by the
// stage runner (build/stagerun --every 1: one state line a frame) and by
// either playing back a replay. Equal lists mean the program's play phase
// steps the simulation exactly as the runner does.
//
//   const cGamerunRun run = Run("w01-1", "1 keys ...\n", {"--digests", "--", stage});
//   EXPECT_EQ(PlayDigests(run, 1), StagerunDigests({project, stage, "--keys", keys, "--frames", "695"}));

#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/sanitized_build.h"
#include "tests/app/gamerun/gamerun_fixture.h"

// A digest with the play frame it was taken after (0: after the build).
struct cFrameDigest {
  int64_t nFrame = 0;
  std::string strDigest;
  bool operator==(const cFrameDigest&) const = default;
};

inline void PrintTo(const cFrameDigest& digest, std::ostream* os) { *os << digest.nFrame << ":" << digest.strDigest; }

// The play lines of build `build` (from 1), in order.
inline std::vector<cFrameDigest> PlayDigests(const cGamerunRun& run, int32_t build) {
  std::vector<cFrameDigest> digests;
  for (const RunJson& play : run.Kind("play")) {
    if (play["build"] == build) digests.push_back({play["playFrame"].get<int64_t>(), play["digest"]});
  }
  return digests;
}

// The frame hashes of build `build`'s play frames (from play frame 1), in
// order: the pictures its play shows.
inline std::vector<std::string> PlayPictures(const cGamerunRun& run, int32_t build) {
  std::map<int64_t, std::string> hashes;
  for (const RunJson& frame : run.Kind("frame")) hashes[frame["frame"].get<int64_t>()] = frame["hash"];
  std::vector<std::string> pictures;
  for (const RunJson& play : run.Kind("play")) {
    if (play["build"] == build && play["playFrame"].get<int64_t>() > 0) {
      pictures.push_back(hashes[play["frame"].get<int64_t>()]);
    }
  }
  return pictures;
}

// The play frame and result of the last play line of build `build`: where
// that build's play ended (end 1 a clear, 6 a death's end).
struct cPlayEnd {
  int64_t nFrame = -1;
  int32_t nEnd = -1;
};

inline cPlayEnd LastPlay(const cGamerunRun& run, int32_t build) {
  cPlayEnd end;
  for (const RunJson& play : run.Kind("play")) {
    if (play["build"] == build) end = {play["playFrame"].get<int64_t>(), play["end"].get<int32_t>()};
  }
  return end;
}

// build/stagerun with args and --every 1, run in folder: its state lines
// (the build's and every frame's), in order. An empty list when the runner
// failed (its standard error in *err when given).
inline std::vector<RunJson> StagerunStates(const std::string& folder, const std::vector<std::string>& args,
                                           std::string* err = nullptr) {
  const std::string out = folder + "/stagerun.out";
  const std::string errFile = folder + "/stagerun.err";
  std::string command = "cd '" + folder + "' && '" + std::string(STAGERUN_EXE) + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " --every 1 >'" + out + "' 2>'" + errFile + "'";
  const int status = std::system(command.c_str());
  if (err != nullptr) *err = ReadFileBytes(errFile);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  cGamerunRun lines;
  lines.out = ReadFileBytes(out);
  return lines.Kind("state");
}

// The digest of each of the runner's state lines.
inline std::vector<cFrameDigest> StateDigests(const std::vector<RunJson>& states) {
  std::vector<cFrameDigest> digests;
  for (const RunJson& state : states) digests.push_back({state["frame"].get<int64_t>(), state["digest"]});
  return digests;
}

// The digests of build/stagerun's state lines (StagerunStates).
inline std::vector<cFrameDigest> StagerunDigests(const std::string& folder, const std::vector<std::string>& args,
                                                 std::string* err = nullptr) {
  return StateDigests(StagerunStates(folder, args, err));
}
