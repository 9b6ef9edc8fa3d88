/*
 * Parses argv into a cCommandLine. "--" ends option handling, "--from-editor" sets the editor's
 * show code, and any other argument starting with a dash is rejected. The one remaining argument
 * becomes the stage file, converted to a CP932 data path. Each rejection writes one line to err
 * and returns nullopt.
 */
#include "app/entry/command_line.h"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "core/text/cp932.h"

namespace {

// Data paths live in 260-byte buffers wherever the program copies them.
constexpr std::size_t kMaxPathBytes = 260;

std::optional<std::string> StageFileAsDataPath(std::string_view utf8, std::ostream& err) {
  std::optional<std::string> cp932 = Utf8ToCp932(utf8);
  if (!cp932) {
    err << "game: " << utf8 << ": the file name cannot be written in code page 932\n";
    return std::nullopt;
  }
  // The limit leaves room for a terminating zero in the 260-byte buffers: 259 bytes pass, 260
  // fail.
  if (cp932->size() >= kMaxPathBytes) {
    err << "game: " << utf8 << ": the file name is longer than " << kMaxPathBytes - 1 << " bytes\n";
    return std::nullopt;
  }
  // Converted first: a CP932 trail byte may be 0x5C, so only the slashes the
  // host wrote become separators.
  std::replace(cp932->begin(), cp932->end(), '/', '\\');
  return cp932;
}

}  // namespace

std::optional<cCommandLine> ParseCommandLine(int argc, const char* const* argv, std::ostream& err) {
  cCommandLine line;
  bool optionsEnded = false;
  bool haveFile = false;
  for (int i = 1; i < argc; ++i) {
    // A null argv entry is read as an empty string, which then goes through the file-name path.
    const std::string_view arg = argv[i] != nullptr ? argv[i] : "";
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && arg == "--from-editor") {
      line.nCmdShow = kShowFromEditor;
      continue;
    }
    // A lone "-" has size 1, so it is taken as a file name rather than an option; after "--", "-x"
    // is a file name too.
    if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      err << "game: unknown option " << arg << " (usage: game [--from-editor] [--] [STAGE_FILE])\n";
      return std::nullopt;
    }
    if (haveFile) {
      err << "game: more than one stage file named: " << arg << "\n";
      return std::nullopt;
    }
    std::optional<std::string> path = StageFileAsDataPath(arg, err);
    if (!path) return std::nullopt;
    line.strStageFile = std::move(*path);
    haveFile = true;
  }
  return line;
}
