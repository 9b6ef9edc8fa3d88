#pragma once
// Helpers over the frames of gamerun's runs: the frame lines of two runs
// compared, and a frame dump compared with the project's own pictures.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/dd/bmp_reader.h"
#include "support/temp_dir.h"

// Frame lines of two runs of one script, the second with its clock started at
// `start` ticks: the same hashes frame by frame, each tick moved by `start`
// (wrapping at 2^32). True when a tick of the second run went past the wrap.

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

// A frame dump or one of the project's pictures.
inline cBmpImage ReadBmpPicture(const std::filesystem::path& path) {
  const std::string bytes = ReadFileBytes(path);
  cBmpImage image;
  std::string reason;
  EXPECT_TRUE(ReadBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image, &reason))
      << path << ": " << reason;
  return image;
}

// The sample's pictures keep palette entry 0 for the key colour.
inline bool IsSampleKey(const cBmpImage& sheet, int32_t x, int32_t y) {
  return sheet.Indexed() && sheet.IndexAt(x, y) == 0;
}

// How a w x h cell of a sheet compares with a dump at (left, top): the cell's
// non-key pixels and how many of them the dump does not show. mirror reads
// the cell from right to left.
struct cSheetCellMatch {
  int32_t nPixels = 0;
  int32_t nWrong = 0;
};

inline cSheetCellMatch CompareSheetCell(const cBmpImage& dump, int32_t left, int32_t top, const cBmpImage& sheet,
                                        int32_t sx, int32_t sy, int32_t w, int32_t h, bool mirror = false) {
  cSheetCellMatch match;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const int32_t cx = sx + (mirror ? w - 1 - x : x);
      if (IsSampleKey(sheet, cx, sy + y)) continue;
      ++match.nPixels;
      const int32_t dx = left + x;
      const int32_t dy = top + y;
      const bool inside = dx >= 0 && dx < dump.nWidth && dy >= 0 && dy < dump.nHeight;
      if (!inside || dump.Rgb(dx, dy) != sheet.Rgb(cx, sy + y)) ++match.nWrong;
    }
  }
  return match;
}
