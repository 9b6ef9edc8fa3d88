// A stored ranking name cut as the name dialog cuts it: three characters of
// its first line, a double-byte character counting one and never split, even
// where the dialog's read room (seven bytes) ends first.

#include "app/ranking/ranking_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RankingNameTest, AStoredNameIsCutToThreeCharactersAtACharacterStart) {
  const struct {
    const char* why;
    std::string stored;  // CP932
    std::string shown;
  } kCases[] = {
      {"short names stay", "ab", "ab"},
      {"empty stays", "", ""},
      {"three stay", "abc", "abc"},
      {"single bytes", "ABCDEFG", "ABC"},
      {"the third double-byte, whole", "ab表cd", "ab表"},
      {"a trail byte that is a backslash", "ソソソソ", "ソソソ"},
      {"five double-byte, past the read room", "あいうえお", "あいう"},
      {"double-byte first", "名前ABC", "名前A"},
      {"a lone lead byte counts one", "ab\x82", "ab\x82"},
      {"the first line only", "a\nbcd", "a"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(FitRankingName(c.stored), c.shown);
  }
}

}  // namespace
