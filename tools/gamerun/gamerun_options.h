#pragma once
// The command line of build/gamerun:
//   gamerun DIR SCRIPT [--out OUTDIR] [--frames N] [--clock-start T] [--ec-log]
//           [--fail STEP] [--digests] [--enter free|replay|challenge:K|story:N] [-- ARGS...]

#include <cstdint>
#include <string>
#include <vector>

// How the command line's file starts the run: start-up's free play of a
// stage, the playback of a replay file, challenge stage K as the stage select
// starts it, or the world map's N-th stage in a new story (the command line's
// file is not used by the last two); see gamerun_enter.h.
enum class eGamerunEnter { Free, Replay, Challenge, Story };

// A step that nothing outside the program can make fail.
enum class eGamerunFailure { None, DDInitDirect3D, DDInit, ThGame };

struct cGamerunOptions {
  std::string strDir;     // the project folder, made the current folder
  std::string strScript;  // read before the folder changes
  std::string strOut;     // where dumps go; empty: the folder gamerun started in
  int64_t nFrames = 3600;
  uint32_t nClockStart = 0;
  bool bEcLog = false;
  bool bDigests = false;  // scene and play lines
  eGamerunEnter enter = eGamerunEnter::Free;
  int32_t nEnterStage = 0;  // Challenge: K, Story: N; 1 to 99
  eGamerunFailure failure = eGamerunFailure::None;
  std::vector<std::string> args;  // the program's command line
};

// args without the program name. False with a one-line reason.
bool ParseGamerunOptions(const std::vector<std::string>& args, cGamerunOptions* options, std::string* error);

extern const char* const kGamerunUsage;
