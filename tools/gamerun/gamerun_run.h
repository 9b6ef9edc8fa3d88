#pragma once
// One whole run of build/gamerun, apart from the program it drives: the
// command line, the script, the project folder made the current folder, the
// dummy drivers unless the environment names others, the host around the
// program, the exit line. build/gamerun's main passes the real program; the
// tool tests pass a small one of their own.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Runs on the calling thread (the window thread) with the program's command
// line and returns its exit code. Its pump waits in GamerunIdleWait.
using GamerunProgram = std::function<int(const std::vector<std::string>& args)>;

// The exit status: the program's; 2 for a usage or script error (a line on
// err); 3 for a stall (which ends the process at once).
int RunGamerun(const std::vector<std::string>& args, const GamerunProgram& program, std::ostream& out,
               std::ostream& err);
