#pragma once
// The lines a dialog's label is drawn in. A line takes as many characters as
// fit, and ends where the text allows a break: at a space, before an opening
// bracket, after a closing bracket or a comma or full stop. Only a line with
// no such place is broken between two characters, and then never so that a
// closing bracket or a punctuation mark starts the next line. Texts are CP932.
//
//   for (std::string_view line : WrapText(text, width, charWidth)) ...
//   // "登録名(3文字まで)" too wide for one line: "登録名" / "(3文字まで)"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The advance of one character (1 or 2 bytes).
using CharWidthOf = std::function<int32_t(std::string_view character)>;

// The lines of text, a line feed ending one as well; the spaces a line is
// broken at are left out. A character wider than the width has a line of its own.
std::vector<std::string_view> WrapText(std::string_view text, int32_t width, const CharWidthOf& charWidth);
