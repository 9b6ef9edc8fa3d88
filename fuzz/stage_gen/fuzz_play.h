#pragma once
// How the simulation fuzz target plays a drawn stage: for how many frames,
// how crowded a play may grow before it ends, and which inputs it plays a
// second time to hold the simulation to its determinism.
//
//   for (frame ...) { ...; if (FuzzPlayCrowded(charas, shots, flowCommands)) break; }
//   if (FuzzPlaysTwice(data, size)) ...   // one input in kFuzzReplayShare
//
// A summon chain can grow from a few charas to thousands in a few dozen
// frames, each frame then slower than the last: a play that crowded has
// shown what it can and ends there, as if its frames were up. Loops that
// cover loops unroll a flow to the command limit (65,536 commands) at its
// set-up, and a flow that long running every frame makes 150 frames take
// longer than the hang bound under the sanitizers with nothing wrong: a play
// whose flows hold a quarter of that has shown its set-up and ends too.

#include <cstddef>
#include <cstdint>

// Long enough for summons, flow operations and item takes to meet.
inline constexpr int32_t kFuzzPlayFrames = 150;
// Charas (the heroes aside) and shots a play may hold before it ends.
inline constexpr std::size_t kFuzzMaxCharas = 256;
inline constexpr std::size_t kFuzzMaxShots = 512;
// Commands of all the flows of the heroes and charas.
inline constexpr std::size_t kFuzzMaxFlowCommands = 16384;
// One input in this many is played twice, chosen by a hash of all its bytes
// so that a mutation anywhere in the input may change the choice.
inline constexpr uint64_t kFuzzReplayShare = 8;

bool FuzzPlaysTwice(const uint8_t* data, std::size_t size);

inline bool FuzzPlayCrowded(std::size_t charas, std::size_t shots, std::size_t flowCommands) {
  return charas > kFuzzMaxCharas || shots > kFuzzMaxShots || flowCommands > kFuzzMaxFlowCommands;
}
