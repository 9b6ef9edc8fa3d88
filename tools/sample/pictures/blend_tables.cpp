/*
 * Builds one 65536-byte blend table per palette option and writes them out. SchemePalette
 * recolours the program palette for an option. ComputeTable dedupes its colours and maps every
 * index pair to the lowest palette index among the distinct colours nearest to the pair's average.
 * A map of cNearestColours, keyed by the sorted distinct colours, lives across all options, so
 * schemes with the same colour set reuse one search cache. SampleBlendTable builds every table on
 * first use, and WriteSampleBlendTables writes them in option order.
 */
#include "tools/sample/pictures/blend_tables.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <map>
#include <unordered_map>

#include "platform/dd/blend_table.h"
#include "platform/dd/dd_objects.h"
#include "platform/dd/palette_scheme.h"
#include "records/options/option_data.h"
#include "tools/sample/pictures/program_palette.h"
#include "tools/sample/project_files.h"

namespace {

uint32_t Pack(uint8_t r, uint8_t g, uint8_t b) { return uint32_t{r} << 16 | uint32_t{g} << 8 | b; }
uint8_t Red(uint32_t c) { return static_cast<uint8_t>(c >> 16); }
uint8_t Green(uint32_t c) { return static_cast<uint8_t>(c >> 8); }
uint8_t Blue(uint32_t c) { return static_cast<uint8_t>(c); }

// Each channel is summed as int and halved with a right shift, rounding down: red 0x33 and 0x66
// give (51 + 102) >> 1 = 76.
uint32_t Mix(uint32_t x, uint32_t y) {
  return Pack(static_cast<uint8_t>((Red(x) + Red(y)) >> 1), static_cast<uint8_t>((Green(x) + Green(y)) >> 1),
              static_cast<uint8_t>((Blue(x) + Blue(y)) >> 1));
}

// Squared RGB distance, at most 3 x 255 x 255 = 195075, which fits int32_t; no root is taken
// because only the ordering is compared.
int32_t Distance(uint32_t x, uint32_t y) {
  const int32_t r = Red(x) - Red(y);
  const int32_t g = Green(x) - Green(y);
  const int32_t b = Blue(x) - Blue(y);
  return r * r + g * g + b * b;
}

// The distinct colours of a palette and, per mixed colour, which of them lie
// nearest. The twelve rotating schemes share one set of colours, so the
// costly search runs once for all of them; only the choice among tied
// colours (the lowest index) depends on where a scheme puts them.
class cNearestColours {
 public:
  explicit cNearestColours(std::vector<uint32_t> colours) : m_Colours(std::move(colours)) {}

  // Positions in Colours () of the nearest colours to c, ascending.
  const std::vector<uint16_t>& Of(uint32_t c) {
    // try_emplace inserts an empty list on first sight of c; a repeat lookup returns the cached
    // list without searching again.
    auto [at, inserted] = m_Nearest.try_emplace(c);
    if (!inserted) return at->second;
    // Starting at the int32_t maximum makes the first colour the best so far; a strictly closer
    // one clears the list before the equality test appends it, and ties append, so positions stay
    // ascending.
    int32_t best = std::numeric_limits<int32_t>::max();
    for (std::size_t i = 0; i < m_Colours.size(); ++i) {
      const int32_t d = Distance(m_Colours[i], c);
      if (d < best) {
        best = d;
        at->second.clear();
      }
      if (d == best) at->second.push_back(static_cast<uint16_t>(i));
    }
    return at->second;
  }

  const std::vector<uint32_t>& Colours() const { return m_Colours; }

 private:
  std::vector<uint32_t> m_Colours;  // sorted, distinct
  // Of() results keyed by the mixed colour; one entry is added per distinct mix looked up.
  std::unordered_map<uint32_t, std::vector<uint16_t>> m_Nearest;
};

std::array<uint32_t, 256> SchemePalette(int32_t option) {
  std::array<PALETTEENTRY, 256> entries{};
  const cPalette256& program = ProgramPalette();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].peRed = program[i].r;
    entries[i].peGreen = program[i].g;
    entries[i].peBlue = program[i].b;
  }
  // The array is read back after this call, so whatever DDRecolourScheme writes into it gives the
  // scheme's colours.
  DDRecolourScheme(entries.data(), option);
  std::array<uint32_t, 256> palette{};
  for (std::size_t i = 0; i < entries.size(); ++i) palette[i] = Pack(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
  return palette;
}

std::vector<uint8_t> ComputeTable(const std::array<uint32_t, 256>& palette,
                                  std::map<std::vector<uint32_t>, cNearestColours>& searches) {
  std::vector<uint32_t> colours(palette.begin(), palette.end());
  std::sort(colours.begin(), colours.end());
  colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  // Equal colour sets map to one key whatever their palette order, so one search object and its
  // cache serve every such scheme.
  cNearestColours& nearest = searches.try_emplace(colours, colours).first->second;

  // The lowest index holding each distinct colour.
  std::vector<uint8_t> firstIndex(colours.size(), 0);
  std::vector<bool> seen(colours.size(), false);
  std::array<uint16_t, 256> slot{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // Every palette colour is in the deduplicated list, so lower_bound lands on its exact
    // position.
    const auto at = std::lower_bound(colours.begin(), colours.end(), palette[i]);
    const auto s = static_cast<std::size_t>(at - colours.begin());
    slot[i] = static_cast<uint16_t>(s);
    // Indices are visited upward, so the first one recorded for a slot is the lowest: a colour at
    // indices 7 and 200 keeps 7.
    if (!seen[s]) {
      seen[s] = true;
      firstIndex[s] = static_cast<uint8_t>(i);
    }
  }

  // Entries whose colours are the same give the same row, so each pair of
  // distinct colours is looked up once.
  std::vector<int32_t> pairIndex(colours.size() * colours.size(), -1);
  std::vector<uint8_t> table(kBlendTableSize);
  for (std::size_t a = 0; a < 256; ++a) {
    for (std::size_t b = a; b < 256; ++b) {
      // Only b >= a is visited and both mirrored cells are written, which relies on Mix being
      // symmetric; -1 marks a slot pair not yet computed.
      int32_t& index = pairIndex[slot[a] * colours.size() + slot[b]];
      if (index < 0) {
        uint8_t lowest = std::numeric_limits<uint8_t>::max();
        // The nearest positions ascend in sorted-colour order, not palette order, so the minimum
        // of their first indices is taken to get the lowest palette index.
        for (uint16_t s : nearest.Of(Mix(palette[a], palette[b]))) lowest = std::min(lowest, firstIndex[s]);
        index = lowest;
      }
      // Pair a = 1, b = 2 lands at 258, its mirror at 513.
      table[a * 256 + b] = static_cast<uint8_t>(index);
      table[b * 256 + a] = static_cast<uint8_t>(index);
    }
  }
  return table;
}

std::vector<std::vector<uint8_t>> ComputeAllTables() {
  std::map<std::vector<uint32_t>, cNearestColours> searches;
  std::vector<std::vector<uint8_t>> tables;
  // The shared searches map is what lets later options reuse earlier nearest-colour results.
  for (int32_t option = 0; option < kPaletteOptionCount; ++option) {
    tables.push_back(ComputeTable(SchemePalette(option), searches));
  }
  return tables;
}

}  // namespace

const std::vector<uint8_t>& SampleBlendTable(int32_t option) {
  // Built on the first call and reused afterwards; at() throws std::out_of_range for an option
  // outside the computed tables.
  static const std::vector<std::vector<uint8_t>> tables = ComputeAllTables();
  return tables.at(static_cast<std::size_t>(option));
}

bool WriteSampleBlendTables(cProjectFiles& files) {
  for (int32_t option = 0; option < kPaletteOptionCount; ++option) {
    char path[32];
    // The two-digit padding turns option 5 into bmp\hbt\hbt05.dat.
    std::snprintf(path, sizeof path, "bmp\\hbt\\hbt%02d.dat", option);
    // Stops at the first failed write, leaving the later options unwritten.
    if (!files.Write(path, SampleBlendTable(option))) return false;
  }
  return true;
}
