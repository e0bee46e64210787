// A whole run of the game through its command line, in this process: its exit status and what
// it printed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/run_main.h"

namespace ws::app {

using Outcome = ws::testing::MainOutcome;

inline Outcome Start(std::vector<std::string> args) { return ws::testing::RunMain(std::move(args)); }

}  // namespace ws::app
