#pragma once
// Makes the game's single application object (main() runs it).
#include <memory>

#include "core/application.h"

std::unique_ptr<tide::Application> createApplication();
