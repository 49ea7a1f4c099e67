#pragma once

#include "game/cli/CommandLine.h"

namespace Nimbo {

// Runs the game as the options say; returns the process exit code.
int Run(const Options& options);

} // namespace Nimbo
