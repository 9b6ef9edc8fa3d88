#include "platform/dd/palette_scheme.h"

#include <algorithm>

#include "platform/dd/dd_objects.h"
#include "records/options/option_data.h"

namespace {

constexpr int32_t kSchemeFirst = 16;  // entries 16..207: twelve groups of sixteen
constexpr int32_t kSchemeLast = 207;
constexpr int32_t kSchemeGroup = 16;
constexpr int32_t kRotatedOptions = 12;  // 0..11 rotate, 12..23 repeat one group

}  // namespace

void DDRecolourScheme(PALETTEENTRY* lpPalette, int32_t option) {
  if (option < 0 || option >= kPaletteOptionCount) return;
  if (option < kRotatedOptions) {
    // Entry i moves to i + option x 16, wrapping inside the range. Done here
    // rather than with DDPalRotate, which does nothing before a display depth
    // is set, so the generator sees the colours the program shows.
    const int32_t length = kSchemeLast - kSchemeFirst + 1;
    const int32_t shift = option * kSchemeGroup % length;
    std::rotate(lpPalette + kSchemeFirst, lpPalette + kSchemeFirst + (length - shift), lpPalette + kSchemeLast + 1);
    return;
  }
  const int32_t source = (option - kRotatedOptions + 1) * kSchemeGroup;
  PALETTEENTRY group[kSchemeGroup];
  std::copy(lpPalette + source, lpPalette + source + kSchemeGroup, group);
  for (int32_t first = kSchemeFirst; first <= kSchemeLast; first += kSchemeGroup) {
    std::copy(group, group + kSchemeGroup, lpPalette + first);
  }
}
