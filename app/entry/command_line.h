#pragma once
// The program's command line. The editor starts a test play with
// "--from-editor" and the stage file; a person may name a stage file alone.
//
//   game [--from-editor] [--] [STAGE_FILE]
//
// The stage file is a host path in UTF-8; the program keeps it as a data path
// (CP932, backslashes), which is what System.ini's FreeStage holds too.

#include <iosfwd>
#include <optional>
#include <string>

// The exit code of a command line the program cannot use.
constexpr int kExitCommandLine = 2;

// The show code the editor starts the player with.
constexpr int kShowFromEditor = 5;
constexpr int kShowNormal = 1;

struct cCommandLine {
  int nCmdShow = kShowNormal;
  std::string strStageFile;  // CP932 with '\' separators; empty: none named
};

// nullopt, after one line on err, for a second file, an unknown option, or a
// file name CP932 cannot spell or that is 260 bytes or longer as a data path.
std::optional<cCommandLine> ParseCommandLine(int argc, const char* const* argv, std::ostream& err);
