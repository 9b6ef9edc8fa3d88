/*
 * Finds the highest-numbered "<base>_DDD" file for a path. FindNewestNumbered replaces the
 * extension, splits the base at its last separator and converts the file-name stem to UTF-8. It
 * then lists the folder part once through the shared resolver, and NumberOf tests each regular
 * file's name against the stem without regard to case. The result keeps the caller's CP932 base
 * and appends three digits rebuilt from the number found.
 */
#include "core/path/numbered_file.h"

#include <algorithm>
#include <optional>

#include "core/path/host_path.h"
#include "core/path/name_fold.h"
#include "core/path/path_ext.h"
#include "core/path/path_parts.h"
#include "core/text/cp932.h"

namespace {

constexpr int kNoNumber = -1;

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The number of "<stem>_DDD" (stem in host spelling, case ignored as the
// resolver ignores it), or
// kNoNumber when name has another form.
int NumberOf(std::string_view name, std::string_view stem) {
  // The name must be exactly four bytes longer than the stem: "_" and three digits. For example,
  // stem "a.stg4" (6 bytes) needs a 10-byte name such as "a.stg4_012".
  if (name.size() != stem.size() + 4) return kNoNumber;
  if (!EqualsFileNameNoCase(name.substr(0, stem.size()), stem)) return kNoNumber;
  std::string_view tail = name.substr(stem.size());
  if (tail[0] != '_') return kNoNumber;
  int number = 0;
  for (char c : tail.substr(1)) {
    if (!IsAsciiDigit(c)) return kNoNumber;
    // With at most three digits, number stays within 0..999; "_012" gives 12.
    number = number * 10 + (c - '0');
  }
  return number;
}

int HighestNumber(std::string_view folder, std::string_view stem) {
  auto entries = HostPaths().ListFolder(folder);
  int highest = kNoNumber;
  // A folder that cannot be listed counts as holding no numbered file.
  if (!entries) return highest;
  for (const HostDirEntry& entry : *entries) {
    // Folders are skipped. A name of another form yields kNoNumber (-1), which never beats a real
    // number, not even 000.
    if (entry.isFile) highest = std::max(highest, NumberOf(entry.name, stem));
  }
  return highest;
}

std::string ThreeDigits(int number) {
  std::string digits = "000";
  // The digits are rebuilt from the right with leading zeros, so 12 gives "012". The number came
  // from three digits, so it always fits.
  for (int i = 2; i >= 0; --i, number /= 10) digits[i] = static_cast<char>('0' + number % 10);
  return digits;
}

}  // namespace

int FindNewestNumbered(std::string& dest, std::string_view path, std::string_view ext) {
  std::string base;
  PathChangeExt(base, path, ext);  // no dot: base is the path as it is
  if (base.empty()) return 0;
  std::size_t sep = FindLastSeparator(base);
  // With no separator the whole base is the file name, and the folder part passed on is empty.
  std::size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
  // Only the file-name part is converted, since the listed names are host UTF-8. A stem that is
  // not valid CP932, or is empty, gives 0.
  std::optional<std::string> stem = Cp932ToUtf8(std::string_view(base).substr(nameStart));
  if (!stem || stem->empty()) return 0;
  int number = HighestNumber(std::string_view(base).substr(0, nameStart), *stem);
  if (number == kNoNumber) return 0;
  // The digits are appended to the caller's base, not to the on-disk name, so the caller's
  // spelling survives. AssignWithinPathLimit's result is the return value.
  return AssignWithinPathLimit(dest, base + "_" + ThreeDigits(number));
}

int FindNewestNumberedStr(std::string& dest, std::string_view path, std::string_view ext) {
  return FindNewestNumbered(dest, path, ext);
}
