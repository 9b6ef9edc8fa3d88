#pragma once
// Runs of build/gamerun on a fresh copy of the sample project per run: the
// exit status, both output streams and the JSON lines by kind. The sample is
// written once for a suite.
//
//   const cGamerunRun run = Run("name", "10 tap Return\n", {"--frames", "30"});
//   EXPECT_EQ(run.Kind("frame").size(), 30u);

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/json/json_lines.h"
#include "support/temp_dir.h"
#include "tools/sample/sample_project.h"

using RunJson = nlohmann::ordered_json;

struct cGamerunRun {
  int exitCode = -1;
  std::string out;
  std::string err;

  std::vector<RunJson> Kind(const std::string& kind) const {
    return JsonLinesOfKind(out, kind, eBadJsonLine::Skip);
  }
  // The hash of every frame, in order.
  std::vector<std::string> FrameHashes() const {
    std::vector<std::string> hashes;
    for (const RunJson& line : Kind("frame")) hashes.push_back(line["hash"].get<std::string>());
    return hashes;
  }
};

class GamerunFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_Dir = new TempDir();
    std::string error;
    s_bWritten = WriteSampleProject(s_Dir->path() / "sample", error);
    s_strError = error;
  }
  static void TearDownTestSuite() {
    delete s_Dir;
    s_Dir = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(s_bWritten) << s_strError; }

  // Runs build/gamerun on a fresh copy of the sample named after the run,
  // in a window unless told to leave System.ini out. Without vertical sync:
  // SDL's renderer would wait for a simulated display in real time. prepare,
  // when given, changes the copy before the run.
  cGamerunRun Run(const std::string& name, const std::string& script, const std::vector<std::string>& options,
                  bool withIni = true,
                  const std::function<void(const std::filesystem::path& project)>& prepare = nullptr) {
    CopySample(name, withIni, prepare);
    return RunAgain(name, name, script, options);
  }

  // The fresh copy of the sample a run of that name plays on, as Run makes it.
  std::filesystem::path CopySample(const std::string& name, bool withIni = true,
                                   const std::function<void(const std::filesystem::path& project)>& prepare = nullptr) {
    const std::filesystem::path project = ProjectDir(name);
    std::filesystem::create_directories(project.parent_path());
    std::filesystem::copy(s_Dir->path() / "sample", project, std::filesystem::copy_options::recursive);
    std::filesystem::remove(project / "System.ini");
    if (withIni) WriteFileBytes(project / "System.ini", iniText_);
    if (prepare) prepare(project);
    return project;
  }

  // Runs build/gamerun once more on the project an earlier Run made, as a
  // user starts the program again; run names the script and output files.
  cGamerunRun RunAgain(const std::string& projectName, const std::string& run, const std::string& script,
                       const std::vector<std::string>& options) {
    const std::filesystem::path project = ProjectDir(projectName);
    WriteFileBytes(scratch_.path() / (run + ".script"), script);
    const std::string out = scratch_.file(run + ".out");
    const std::string err = scratch_.file(run + ".err");
    std::string command = "cd '" + scratch_.path().string() + "' && '" + std::string(GAMERUN_EXE) + "' '" +
                          project.string() + "' '" + run + ".script'";
    for (const std::string& option : options) command += " '" + option + "'";
    command += " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    cGamerunRun result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFileBytes(out);
    result.err = ReadFileBytes(err);
    return result;
  }

  // Where the run of that name keeps its project: in folder_ below the
  // scratch folder.
  std::filesystem::path ProjectDir(const std::string& name) const {
    return folder_.empty() ? scratch_.path() / name : scratch_.path() / folder_ / name;
  }

  TempDir scratch_;
  // The folder, below the scratch folder, the projects of the next runs go in:
  // none, or one whose name the host spells otherwise than the data.
  std::filesystem::path folder_;
  // The System.ini a run gets unless told to leave it out.
  std::string iniText_ = "Direct3D=1\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\nExit\n";
  inline static TempDir* s_Dir = nullptr;
  inline static bool s_bWritten = false;
  inline static std::string s_strError;
};
