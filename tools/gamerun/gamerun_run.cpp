/*
 * Drives one run in a fixed order. It parses the options, then reads the script while still in the
 * start folder, so a relative SCRIPT path resolves there. Next it parses the script and loads its
 * keys, and fixes the output folder against the start folder. Only then does it enter DIR, install
 * the host, run the program on this thread and let the host print the exit line. Every failure
 * before the host exists prints to err and returns 2. cCurrentFolder puts the start folder back on
 * return.
 */
#include "tools/gamerun/gamerun_run.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/gamerun/game_script.h"
#include "tools/gamerun/gamerun_host.h"
#include "tools/gamerun/gamerun_options.h"

namespace {

constexpr int kUsageExitCode = 2;

// Binary mode keeps the bytes as they are, with no line-end translation; a file that cannot be
// opened gives false.
bool ReadWholeFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  *text = bytes.str();
  return static_cast<bool>(in) || in.eof();
}

// Back to the folder the run started in, for callers that go on (tests).
class cCurrentFolder {
 public:
  // The folder is captured here, and the destructor restores it with an error_code so it never
  // throws.
  cCurrentFolder() : saved_(std::filesystem::current_path()) {}
  ~cCurrentFolder() {
    std::error_code ec;
    std::filesystem::current_path(saved_, ec);
  }
  const std::filesystem::path& Saved() const { return saved_; }

 private:
  std::filesystem::path saved_;
};

}  // namespace

int RunGamerun(const std::vector<std::string>& args, const GamerunProgram& program, std::ostream& out,
               std::ostream& err) {
  cGamerunOptions options;
  std::string error;
  if (!ParseGamerunOptions(args, &options, &error)) {
    err << "gamerun: " << error << '\n' << kGamerunUsage << '\n';
    return kUsageExitCode;
  }
  std::string text;
  if (!ReadWholeFile(options.strScript, &text)) {
    err << "gamerun: cannot read " << options.strScript << '\n';
    return kUsageExitCode;
  }
  cGameScript script;
  if (!ParseGameScript(text, &script, &error) || !LoadGameScriptKeys(&script, &error)) {
    err << error << '\n';
    return kUsageExitCode;
  }
  // Declared before host, so host is destroyed first and the folder is restored after it.
  cCurrentFolder folder;
  std::error_code ec;
  const std::filesystem::path outDir =
      options.strOut.empty() ? folder.Saved() : std::filesystem::absolute(options.strOut, ec);
  std::filesystem::create_directories(outDir, ec);
  options.strOut = outDir.string();
  std::filesystem::current_path(options.strDir, ec);
  if (ec) {
    err << "gamerun: cannot enter " << options.strDir << '\n';
    return kUsageExitCode;
  }
  // The last argument 0 keeps a driver already named in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  cGamerunHost host(options, std::move(script), out);
  host.Install();
  const int code = program(options.args);
  return host.Finish(code);
}
