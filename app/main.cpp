// The executable: parses the command line, makes the application and runs it.
#include <cstdio>
#include <string>
#include <vector>

#include "app/create_app.h"
#include "core/log.h"
#include "core/trace.h"
#include "driver/command_line.h"

int main(int argc, char** argv) {
  const tide::LaunchOptions defaults = gameLaunchDefaults();
  const char* kProgram = defaults.productName.c_str();

  tide::LaunchOptions options;
  std::string error;
  if (!tide::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), defaults, options,
                              error)) {
    std::fprintf(stderr, "%s: %s\n%s", kProgram, error.c_str(), tide::usage(kProgram).c_str());
    return tide::kExitBadInput;
  }

  // The trace opens first so that it holds every line of the run. Tools read
  // it, so a trace that cannot be written stops the run.
  if (!options.tracePath.empty()) {
    if (!tide::Trace::get().open(options.tracePath)) {
      std::fprintf(stderr, "%s: cannot write the trace %s: %s\n", kProgram, options.tracePath.c_str(),
                   tide::Trace::get().error().c_str());
      return tide::kExitBadInput;
    }
    options.tracePath.clear();
  }
  tide::log("main", "%s starting", kProgram);
  std::unique_ptr<tide::Application> app = createApplication();
  int rc = app->run(options);
  // A headless run has said so already; a windowed one learns it here.
  if (!tide::Trace::get().close() && rc != tide::kExitBadInput) {
    std::fprintf(stderr, "%s: cannot write the trace %s: %s\n", kProgram,
                 tide::Trace::get().path().c_str(), tide::Trace::get().error().c_str());
    rc = tide::kExitBadInput;
  }
  return rc;
}
