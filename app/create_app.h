#pragma once
// Makes the game's single application object (main() runs it).
#include <memory>

#include "core/application.h"

std::unique_ptr<tide::Application> createApplication();

// The game's launch options before the command line: its name and data folder
// ("brightvilla"), the writable directory under it and the built pack.
tide::LaunchOptions gameLaunchDefaults();
