// The simulation under valid data: the input draws a stage of the sample
// project (one of its stages, charas and items of scripts of every command kind
// added round the hero and anywhere, charas that call one another's flows by
// chara ID and flow ID, items that change the hero's flows: fuzz/stage_gen/)
// and the keys held while it is played (stage_play/). The stage is written as a
// stage file and played from it for kFuzzPlayFrames frames, or until it ends or
// grows too crowded (fuzz_play.h); one input in kFuzzReplayShare is played a
// second time. Aborts when a play reports anything (a box, an error message, a
// close request), when an id resolves to an object that is gone, or when the
// second play does not end in the first one's state; the sanitizers and the
// program's own checks (the fuzz build keeps them) catch the rest. An input
// whose code lines may be faulty (one in two) lets the script language show its
// own messages for them; in the others its code is sound, and any such message
// is a fault too.
//
// The seeds (fuzz/corpus/stage_play_fuzz/, written by fuzz_seeds) draw a
// whole stage and its keys from each of the sample's stages.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/stage_gen/fuzz_stage.h"
#include "fuzz/stage_play/play_project.h"
#include "fuzz/stage_play/stage_play_run.h"
#include "records/palette/common_palette.h"
#include "stage/objects/state_digest.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "stage play fuzz: %s\n", what.c_str());
  std::abort();
}

void CheckRun(const cStagePlayRun& run, const cFuzzPlayDraw& draw, const char* which) {
  for (const std::string& problem : run.problems) std::fprintf(stderr, "%s play: %s\n", which, problem.c_str());
  if (!run.problems.empty()) Broken(std::string("the ") + which + " play reported a problem");
  if (run.nCodeErrors > 0 && !draw.bFaultyCode) {
    Broken(std::string("the ") + which + " play's sound code showed " + std::to_string(run.nCodeErrors) +
           " errors, the first: " + run.strFirstCodeError);
  }
}

}  // namespace

// The play project becomes the current folder (its data paths are relative
// to it), so the folders and files named on the command line are made
// absolute first, and the crash inputs go where the run started unless the
// command line says where.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  bool hasPrefix = false;
  bool hasLeaks = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    hasPrefix |= arg.rfind("-artifact_prefix=", 0) == 0;
    hasLeaks |= arg.rfind("-detect_leaks=", 0) == 0;
    if (i > 0 && !arg.empty() && arg[0] != '-') arg = std::filesystem::absolute(arg).string();
    args.push_back(arg);
  }
  if (!hasPrefix) args.push_back("-artifact_prefix=" + std::filesystem::current_path().string() + "/");
  // The leak check plays every input a third time; what the play keeps for
  // the process (the project, its tables) is no leak worth it.
  if (!hasLeaks) args.push_back("-detect_leaks=0");
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const cPlayProject& project = PlayProject();
  cFuzzBytes in(data, size);
  cFuzzPlayDraw draw = FuzzPlayDraw(in, {project.bases, g_CommonPalette, project.context});
  WritePlayStage(draw.stage);
  // Digests only where a second play compares them.
  const bool bTwice = FuzzPlaysTwice(data, size);
  const cStagePlayRun first = PlayStageRun(kFuzzStageName, draw.keys, kFuzzPlayFrames, draw.nSeed, bTwice);
  CheckRun(first, draw, "first");
  if (!bTwice) return 0;
  const cStagePlayRun second = PlayStageRun(kFuzzStageName, draw.keys, kFuzzPlayFrames, draw.nSeed, true);
  CheckRun(second, draw, "second");
  if (second.nFrames != first.nFrames || second.nCodeErrors != first.nCodeErrors) {
    Broken("the second play ended after " + std::to_string(second.nFrames) + " frames with " +
           std::to_string(second.nCodeErrors) + " code errors, the first after " + std::to_string(first.nFrames) +
           " with " + std::to_string(first.nCodeErrors));
  }
  for (std::size_t i = 0; i < first.digests.size() || i < second.digests.size(); ++i) {
    const uint64_t a = i < first.digests.size() ? first.digests[i] : 0;
    const uint64_t b = i < second.digests.size() ? second.digests[i] : 0;
    if (a != b) {
      Broken(std::string("the second play left the first one's state ") + (i == 0 ? "after the build" : "at the end") +
             ": " + FormatDigest(a) + " then " + FormatDigest(b));
    }
  }
  return 0;
}
