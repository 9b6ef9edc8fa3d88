#pragma once
// How the simulation fuzz target plays a drawn stage: for how many frames,
// how crowded a play may grow before it ends, and which inputs it plays a
// second time to hold the simulation to its determinism.
//
//   cFuzzCrowd crowd{charas, shots, items, flowCommands, charaFlows};
//   for (frame ...) { ...; if (FuzzPlayCrowded(crowd)) break; }
//   if (FuzzPlaysTwice(data, size)) ...   // one input in kFuzzReplayShare
//
// A play that grows crowded has shown what it can and ends there, as if its
// frames were up, so that a play that outlasts the hang bound is a fault and
// not valid work that is merely large. The bounds, measured under the fuzz
// build (sanitizers, the program's checks) for 150 frames:
// - a summon chain can grow from a few charas to thousands in a few dozen
//   frames, each frame then slower than the last;
// - loops that cover loops unroll a flow to the command limit (65,536
//   commands) at its set-up, and 150 frames of that took 22 to 26 s with
//   nothing wrong: a quarter of it took under 8 s;
// - items are cheap one by one but are summoned by the hundred a frame: a
//   chara summoning about 18,000 took 26 s; 9,000 summoned onto the hero
//   took 5 s, 1,024 under one;
// - a chara's flows that start or stop every other flow of it do work that
//   grows with its flows times its commands every frame; the hero gains
//   flows from every item that adds some, and 1,604 of them took 150 s;
//   flows that each take such an item multiply several times over within one
//   frame, so the play drops the hero's adds past the bound as they come.
//   64 flows holding the 16,384 commands allowed took 6 s, 128 took 11 s.

#include <cstddef>
#include <cstdint>

// Long enough for summons, flow operations and item takes to meet.
inline constexpr int32_t kFuzzPlayFrames = 150;
// What a play may hold before it ends: charas (the heroes aside), shots and
// items; commands of all the flows of the heroes and charas; and flows of any
// one hero or chara.
inline constexpr std::size_t kFuzzMaxCharas = 256;
inline constexpr std::size_t kFuzzMaxShots = 512;
inline constexpr std::size_t kFuzzMaxItems = 1024;
inline constexpr std::size_t kFuzzMaxFlowCommands = 16384;
inline constexpr std::size_t kFuzzMaxCharaFlows = 64;
// One input in this many is played twice, chosen by a hash of all its bytes
// so that a mutation anywhere in the input may change the choice.
inline constexpr uint64_t kFuzzReplayShare = 8;

bool FuzzPlaysTwice(const uint8_t* data, std::size_t size);

// What a play holds after its build or a frame.
struct cFuzzCrowd {
  std::size_t charas = 0;
  std::size_t shots = 0;
  std::size_t items = 0;
  std::size_t flowCommands = 0;
  std::size_t charaFlows = 0;  // the most flows one hero or chara holds
};

inline bool FuzzPlayCrowded(const cFuzzCrowd& crowd) {
  return crowd.charas > kFuzzMaxCharas || crowd.shots > kFuzzMaxShots || crowd.items > kFuzzMaxItems ||
         crowd.flowCommands > kFuzzMaxFlowCommands || crowd.charaFlows > kFuzzMaxCharaFlows;
}
