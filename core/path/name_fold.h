#pragma once
// Case folding of host file names (UTF-8) for matching data paths the way the
// data's original file system matched them. That file system ignores case for
// more than ASCII: the full-width Latin, Greek and Cyrillic letters that CP932
// can spell also match in either case, so "ＳＴＡＧＥ" names "ｓｔａｇｅ". Other
// characters, and bytes that are not UTF-8, compare as they stand.

#include <string>
#include <string_view>

// name with every letter of those alphabets in its small form.
std::string FoldFileName(std::string_view utf8Name);

// True when both names are equal after FoldFileName.
bool EqualsFileNameNoCase(std::string_view a, std::string_view b);
