// The simulation under valid data: the input draws a stage of the sample
// project (one of its stages, charas and items of scripts of every command
// kind added round the hero: fuzz/stage_gen/) and the keys held while it is
// played (stage_play/). The stage is written as a stage file and played from
// it twice for kFrames frames. Aborts when a play reports anything (a box, an
// error message, a close request), when an id resolves to an object that is
// gone, or when the second play does not step through the first one's
// digests; the sanitizers catch the rest.
//
// The seeds (fuzz/corpus/stage_play_fuzz/) start from each of the sample's
// stages: their third byte picks the stage.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/stage_gen/fuzz_stage.h"
#include "fuzz/stage_play/play_project.h"
#include "fuzz/stage_play/stage_play_run.h"
#include "records/palette/common_palette.h"
#include "stage/objects/state_digest.h"

namespace {

// Long enough for summons, flow operations and item takes to meet, short
// enough that an input plays in a fraction of a second.
constexpr int32_t kFrames = 300;

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "stage play fuzz: %s\n", what.c_str());
  std::abort();
}

void CheckRun(const cStagePlayRun& run, const char* which) {
  for (const std::string& problem : run.problems) std::fprintf(stderr, "%s play: %s\n", which, problem.c_str());
  if (!run.problems.empty()) Broken(std::string("the ") + which + " play reported a problem");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const cPlayProject& project = PlayProject();
  cFuzzBytes in(data, size);
  const uint32_t seed = static_cast<uint32_t>(in.Range(0, 0xFFFF));
  cStageData stage = FuzzStage(in, {project.bases, g_CommonPalette, project.context});
  const cKeysScript keys = FuzzKeys(in, kFrames);
  WritePlayStage(stage);
  const cStagePlayRun first = PlayStageRun(kFuzzStageName, keys, kFrames, seed);
  CheckRun(first, "first");
  const cStagePlayRun second = PlayStageRun(kFuzzStageName, keys, kFrames, seed);
  CheckRun(second, "second");
  for (std::size_t i = 0; i < first.digests.size() || i < second.digests.size(); ++i) {
    const uint64_t a = i < first.digests.size() ? first.digests[i] : 0;
    const uint64_t b = i < second.digests.size() ? second.digests[i] : 0;
    if (a != b) {
      Broken("the second play left the first one's state at frame " + std::to_string(i) + ": " + FormatDigest(a) +
             " then " + FormatDigest(b));
    }
  }
  return 0;
}
