#pragma once
// Frame lines of two runs of one script, the second with its clock started at
// `start` ticks: the same hashes frame by frame, each tick moved by `start`
// (wrapping at 2^32). True when a tick of the second run went past the wrap.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

inline bool ExpectSameFramesShifted(const std::vector<nlohmann::ordered_json>& fromZero,
                                    const std::vector<nlohmann::ordered_json>& shifted, uint32_t start) {
  EXPECT_EQ(fromZero.size(), shifted.size());
  bool wrapped = false;
  for (std::size_t i = 0; i < fromZero.size() && i < shifted.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fromZero[i]["hash"], shifted[i]["hash"]);
    const uint32_t tick = fromZero[i]["tick"];
    const uint32_t shiftedTick = shifted[i]["tick"];
    EXPECT_EQ(shiftedTick, static_cast<uint32_t>(tick + start)) << "frames are due at the same steps";
    if (shiftedTick < start) wrapped = true;
  }
  return wrapped;
}
