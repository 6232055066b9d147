#pragma once
// Plays a parsed script through the headless driver, and the executable's
// headless run: trace, script, launch, optional start scene, script, exit code.
#include <cstdint>
#include <vector>

#include "core/application.h"
#include "driver/headless_driver.h"
#include "driver/script.h"

namespace tide {

// Runs the commands in order, then one more frame, so input queued by the last
// command is delivered.
void runScript(HeadlessDriver& driver, const std::vector<ScriptCommand>& commands);
void runCommand(HeadlessDriver& driver, const ScriptCommand& command);

// Random taps, drags, back keys and background/foreground pairs over the whole
// screen, one event every few frames. The same seed gives the same run; the
// monkey has its own generator and never draws from the game's. noBack: taps in
// place of the back keys. stay: whenever the starting scene was left and no
// change is pending or under way, it is made again through the scene registry
// (a `monkey` record with op "return"); it must be a registered scene.
void runMonkey(HeadlessDriver& driver, unsigned events, uint32_t seed, bool noBack = false,
               bool stay = false);

// The executable's headless run. Returns 0, 2 when the script cannot be read or
// does not parse (nothing runs then), or 3 in strict mode after failures.
int runHeadless(Application& app, const LaunchOptions& options);

}  // namespace tide
