// Running the sound tools as child processes: no shell, arguments passed as
// they are, so names with blanks and apostrophes need no quoting.
#pragma once

#include <string>
#include <vector>

namespace packgen {

struct RunResult {
  bool ok = false;
  std::string message;  // why it failed: exit status and the tool's last output
};

// Runs argv[0] (looked up on PATH) with its output sent to logFile.
RunResult run(const std::vector<std::string>& argv, const std::string& logFile);

// True when the program can be found on PATH.
bool onPath(const std::string& program);

}  // namespace packgen
