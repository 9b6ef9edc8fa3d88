#include "core/path/name_fold.h"

#include <cstdint>

namespace {

// Capital letters and the distance to their small forms. U+03A2 is no letter
// (the final sigma has no capital), so Greek is two ranges.
struct CaseRange {
  char32_t first;
  char32_t last;
  char32_t toSmall;
};
constexpr CaseRange kCaseRanges[] = {
    {U'A', U'Z', 0x20},            // ASCII
    {U'\u0391', U'\u03A1', 0x20},  // Greek Alpha..Rho
    {U'\u03A3', U'\u03A9', 0x20},  // Greek Sigma..Omega
    {U'\u0400', U'\u040F', 0x50},  // Cyrillic Io and the other letters before A
    {U'\u0410', U'\u042F', 0x20},  // Cyrillic A..Ya
    {U'\uFF21', U'\uFF3A', 0x20},  // full-width Latin A..Z
};

char32_t SmallForm(char32_t c) {
  for (const CaseRange& range : kCaseRanges) {
    if (c >= range.first && c <= range.last) return c + range.toSmall;
  }
  return c;
}

bool IsContinuation(std::string_view text, std::size_t i) {
  return i < text.size() && (static_cast<uint8_t>(text[i]) & 0xC0) == 0x80;
}

// The code point of a two- or three-byte sequence at text[i] (the forms every
// folded letter has) and its length; length 0 for anything else.
char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t& length) {
  const uint8_t lead = static_cast<uint8_t>(text[i]);
  length = 0;
  if (lead >= 0xC2 && lead <= 0xDF && IsContinuation(text, i + 1)) {
    length = 2;
    return (char32_t{lead} & 0x1F) << 6 | (static_cast<uint8_t>(text[i + 1]) & 0x3F);
  }
  if (lead >= 0xE0 && lead <= 0xEF && IsContinuation(text, i + 1) && IsContinuation(text, i + 2)) {
    length = 3;
    return (char32_t{lead} & 0x0F) << 12 | (char32_t{static_cast<uint8_t>(text[i + 1])} & 0x3F) << 6 |
           (static_cast<uint8_t>(text[i + 2]) & 0x3F);
  }
  return 0;
}

// Appends c in the sequence length it had: folding never changes that length.
void Encode(char32_t c, std::size_t length, std::string& out) {
  if (length == 2) {
    out += static_cast<char>(0xC0 | (c >> 6));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

std::string FoldFileName(std::string_view utf8Name) {
  std::string folded;
  folded.reserve(utf8Name.size());
  for (std::size_t i = 0; i < utf8Name.size();) {
    const char c = utf8Name[i];
    std::size_t length = 0;
    const char32_t code = static_cast<uint8_t>(c) < 0x80 ? 0 : DecodeAt(utf8Name, i, length);
    if (length == 0) {
      folded += static_cast<char>(SmallForm(static_cast<uint8_t>(c)) & 0xFF);
      ++i;
      continue;
    }
    Encode(SmallForm(code), length, folded);
    i += length;
  }
  return folded;
}

bool EqualsFileNameNoCase(std::string_view a, std::string_view b) {
  return FoldFileName(a) == FoldFileName(b);
}
