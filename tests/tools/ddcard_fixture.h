#pragma once
// The ddcard tests: one sample project written for the whole suite, message
// boxes answered during each test, and a page run with its result checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/mesbox/mesbox.h"
#include "support/temp_dir.h"
#include "tools/ddcard/test_card.h"
#include "tools/sample/sample_project.h"

class DdcardProjectTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    project_ = new TempDir;
    std::string error;
    ASSERT_TRUE(WriteSampleProject(project_->path(), error)) << error;
  }
  static void TearDownTestSuite() {
    delete project_;
    project_ = nullptr;
  }
  void SetUp() override {
    SetMesBoxAnswerer([](const std::string&, const std::string&, unsigned) { return 1; });
  }
  void TearDown() override { SetMesBoxAnswerer(nullptr); }

  static cTestCardResult Run(const cTestCardOptions& options) {
    cTestCardResult result = RunTestCard(project_->path().string(), options);
    EXPECT_TRUE(result.bOk) << result.strFailedStep;
    return result;
  }

  static inline TempDir* project_ = nullptr;
};

// The largest difference of any channel between two pages inside the
// rectangle (x0, y0, w, h) cut to the page, counted in steps of 2^bits (bits
// 0: exact values; 3 compares 16-bit modes' five-bit channels).
inline int32_t MaxChannelStepIn(const cTestCardResult& a, const cTestCardResult& b, int32_t x0, int32_t y0, int32_t w,
                                int32_t h, int32_t bits) {
  int32_t worst = 0;
  for (int32_t y = std::max(y0, 0); y < y0 + h && y < a.nHeight && y < b.nHeight; ++y) {
    for (int32_t x = std::max(x0, 0); x < x0 + w && x < a.nWidth && x < b.nWidth; ++x) {
      const uint32_t pa = a.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(a.nWidth) + x];
      const uint32_t pb = b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.nWidth) + x];
      for (int shift : {0, 8, 16}) {
        const int32_t d = std::abs(static_cast<int32_t>(((pa >> shift) & 0xFF) >> bits) -
                                   static_cast<int32_t>(((pb >> shift) & 0xFF) >> bits));
        worst = std::max(worst, d);
      }
    }
  }
  return worst;
}

// The modes whose cards agree with DirectDraw 32 at a window: exactly, or in
// 16 bits a five-bit channel step apart at most (bits 3).
struct cAgreeingMode {
  const char* what;
  int32_t direct3D, bpp, fullScreen;
  int32_t bits;
};
inline constexpr cAgreeingMode kAgreeingModes[] = {
    {"Direct3D 32 window", 1, 32, 0, 0},        {"Direct3D 32 full screen", 1, 32, 1, 0},
    {"DirectDraw 32 full screen", 0, 32, 1, 0}, {"DirectDraw 8 (through the palette)", 0, 8, 1, 0},
    {"Direct3D 16 full screen", 1, 16, 1, 3},   {"DirectDraw 16", 0, 16, 1, 3},
};
