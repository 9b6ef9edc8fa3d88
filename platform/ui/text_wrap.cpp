#include "platform/ui/text_wrap.h"

#include <array>

#include "platform/ui/dialog_font.h"

namespace text_wrap {

// CP932 double-byte characters by their trail byte after lead 0x81.
constexpr std::array<unsigned char, 5> kOpeningTrails = {0x69, 0x6D, 0x75, 0x77, 0x79};    // （［「『【
constexpr std::array<unsigned char, 7> kClosingTrails = {0x6A, 0x6E, 0x76, 0x78, 0x7A,     // ）］」』】
                                                         0x41, 0x42};                      // 、。
constexpr std::string_view kOpeningBytes = "([{";
constexpr std::string_view kClosingBytes = ")]},";

bool IsWide(std::string_view ch, unsigned char lead) { return ch.size() == 2 && static_cast<unsigned char>(ch[0]) == lead; }

template <std::size_t N>
bool TrailIn(std::string_view ch, const std::array<unsigned char, N>& trails) {
  if (!IsWide(ch, 0x81)) return false;
  for (unsigned char t : trails) {
    if (static_cast<unsigned char>(ch[1]) == t) return true;
  }
  return false;
}

bool IsOpening(std::string_view ch) {
  return (ch.size() == 1 && kOpeningBytes.find(ch[0]) != std::string_view::npos) || TrailIn(ch, kOpeningTrails);
}
bool IsClosing(std::string_view ch) {
  return (ch.size() == 1 && kClosingBytes.find(ch[0]) != std::string_view::npos) || TrailIn(ch, kClosingTrails);
}
bool IsSpace(std::string_view ch) { return ch == " "; }

std::string_view CharAt(std::string_view text, std::size_t i) {
  return text.substr(i, static_cast<std::size_t>(TextCharBytes(text, i)));
}

// Whether a line may end between before and after (after empty: the end).
bool IsBreakPlace(std::string_view before, std::string_view after) {
  return IsSpace(after) || IsSpace(before) || IsOpening(after) || IsClosing(before);
}

// Whether a line broken between two characters is no worse than the text
// allows when it has no break place: no closing mark starts the next line and
// no opening bracket ends this one.
bool IsCharacterBreak(std::string_view before, std::string_view after) {
  return !IsClosing(after) && !IsOpening(before);
}

// The character starts of text[begin, fitEnd) and the one at fitEnd.
std::vector<std::size_t> CharStarts(std::string_view text, std::size_t begin, std::size_t fitEnd) {
  std::vector<std::size_t> starts;
  for (std::size_t i = begin; i < fitEnd; i += CharAt(text, i).size()) starts.push_back(i);
  starts.push_back(fitEnd);
  return starts;
}

// Where a line that fits up to fitEnd (a character start short of the line's
// natural end) should end instead: the last break place, else the last
// character break, else fitEnd itself.
std::size_t LineEnd(std::string_view text, std::size_t begin, std::size_t fitEnd) {
  const std::vector<std::size_t> starts = CharStarts(text, begin, fitEnd);
  for (bool strict : {true, false}) {
    for (std::size_t k = starts.size() - 1; k > 0; --k) {
      const std::string_view before = CharAt(text, starts[k - 1]);
      const std::string_view after = CharAt(text, starts[k]);
      if (strict ? IsBreakPlace(before, after) : IsCharacterBreak(before, after)) return starts[k];
    }
  }
  return fitEnd;
}

}  // namespace text_wrap

std::vector<std::string_view> WrapText(std::string_view text, int32_t width, const CharWidthOf& charWidth) {
  using namespace text_wrap;
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  bool wrapped = false;  // the line goes on from a break, not from a line feed
  while (begin < text.size()) {
    while (wrapped && begin < text.size() && IsSpace(CharAt(text, begin))) ++begin;
    std::size_t end = begin;
    int32_t used = 0;
    while (end < text.size() && text[end] != '\n') {
      const std::string_view ch = CharAt(text, end);
      const int32_t w = charWidth(ch);
      if (used + w > width && end > begin) break;
      used += w;
      end += ch.size();
    }
    const bool full = end < text.size() && text[end] != '\n';
    if (full) end = LineEnd(text, begin, end);
    std::size_t shown = end;
    while (full && shown > begin && text[shown - 1] == ' ') --shown;
    lines.push_back(text.substr(begin, shown - begin));
    wrapped = full;
    begin = !full && end < text.size() ? end + 1 : end;
  }
  return lines;
}
