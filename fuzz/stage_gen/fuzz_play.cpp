#include "fuzz/stage_gen/fuzz_play.h"

namespace {

// FNV-1a over the bytes, then a finaliser that spreads every byte's effect
// over the low bits the share is taken from.
uint64_t InputHash(const uint8_t* data, std::size_t size) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 0x100000001b3ull;
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  hash ^= hash >> 33;
  return hash;
}

}  // namespace

bool FuzzPlaysTwice(const uint8_t* data, std::size_t size) { return InputHash(data, size) % kFuzzReplayShare == 0; }
