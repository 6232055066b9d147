#pragma once
// The executable's command line:
//   PROGRAM [--headless] [--script FILE] [--trace FILE|-] [--frame WxH] [--lang CODE]
//           [--seed N] [--data DIR] [--assets DIR] [--scene NAME] [--strict]
#include <string>
#include <vector>

#include "core/application.h"

namespace tide {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2;      // bad command line or script
inline constexpr int kExitStrictFailure = 3;

// The usage lines, for the program's name.
std::string usage(const std::string& program);

// $XDG_DATA_HOME/FOLDER/, else ~/.local/share/FOLDER/ (ends with '/').
std::string defaultDataDir(const std::string& folder);

// A whole decimal number written with digits only, at most `max`; the script
// reader takes its counts and values the same way.
bool parseUnsigned(const std::string& s, unsigned long long max, unsigned long long& v);

// Parses args (without the program name) over `defaults`. On error returns
// false with a message naming the argument.
bool parseCommandLine(const std::vector<std::string>& args, const LaunchOptions& defaults,
                      LaunchOptions& out, std::string& error);

}  // namespace tide
