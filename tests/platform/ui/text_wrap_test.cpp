// Label wrapping: a line ends where the text allows a break, and only a line
// without such a place is broken between characters, never so that a closing
// mark starts a line. Narrow literals are CP932 here, as the labels are.

#include "platform/ui/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One unit a byte: a single-byte character 1 wide, a double-byte one 2.
int32_t ByteWidth(std::string_view ch) { return static_cast<int32_t>(ch.size()); }

TEST(TextWrapTest, LinesEndWhereTheTextAllows) {
  struct Case {
    const char* what;
    const char* text;
    int32_t width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"fits", "登録名(3文字まで)", 17, {"登録名(3文字まで)"}},
      {"before an opening bracket, not inside the word", "登録名(3文字まで)", 16, {"登録名", "(3文字まで)"}},
      {"after a closing bracket",
       "詳細な設定は環境設定ファイル「System.ini」で行って下さい。",
       50,
       {"詳細な設定は環境設定ファイル「System.ini」", "で行って下さい。"}},
      {"at spaces, which are left out", "Do not ask this dialog again", 10, {"Do not ask", "this", "dialog", "again"}},
      {"leading blanks of the text stay", "     Name", 20, {"     Name"}},
      {"no break place: between characters", "あいうえお", 4, {"あい", "うえ", "お"}},
      {"a full stop never starts a line", "あいう。えお", 6, {"あい", "う。", "えお"}},
      {"line feeds", "a\nb\n\nc", 10, {"a", "b", "", "c"}},
      {"a character wider than the line", "あい", 1, {"あ", "い"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines;
    for (std::string_view line : WrapText(c.text, c.width, ByteWidth)) lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
