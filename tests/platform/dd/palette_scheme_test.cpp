#include "platform/dd/palette_scheme.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/dd/dd_objects.h"
#include "platform/dd/display_state.h"

namespace {

using SchemeTestPalette = std::array<PALETTEENTRY, 256>;

// Entry i carries i in red so a moved entry shows where it came from.
SchemeTestPalette NumberedForScheme() {
  SchemeTestPalette p{};
  for (int i = 0; i < 256; ++i) p[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7, 0};
  return p;
}

// Where entry i of the scheme's palette comes from.
int SourceOf(int option, int i) {
  if (option < 0 || option > 23 || i < 16 || i > 207) return i;
  if (option < 12) return 16 + (i - 16 - option * 16 + 192) % 192;
  return (option - 11) * 16 + (i - 16) % 16;
}

// The sample generator recolours with no display open, so the schemes must not
// depend on a display depth.
TEST(RecolourSchemeTest, EverySchemeMovesEntries16To207WhateverTheDisplayDepth) {
  const int32_t savedBpp = g_nBpp.load();
  for (const int32_t bpp : {0, 8, 24}) {
    g_nBpp = bpp;
    for (const int option : {-1, 0, 1, 5, 11, 12, 17, 23, 24}) {
      SCOPED_TRACE(testing::Message() << "bpp " << bpp << " option " << option);
      SchemeTestPalette p = NumberedForScheme();
      DDRecolourScheme(p.data(), option);
      for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(p[i].peRed, SourceOf(option, i)) << "entry " << i;
        ASSERT_EQ(p[i].peGreen, 255 - SourceOf(option, i)) << "entry " << i;
      }
    }
  }
  g_nBpp = savedBpp;
}

}  // namespace
