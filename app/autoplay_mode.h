// The autoplay mode: `--headless --autoplay --trains N [--seed S] [--save-dir DIR]
// [--report FILE]` lets the bot play N trains on the station at full speed (waiting for tickets
// in long frames of simulated time), prints the cost of each hundred trains and the summary,
// writes its report, and says in one line why a run fell short.
#pragma once

#include <memory>

namespace ws::app {

class Mode;
std::unique_ptr<Mode> MakeAutoplayMode();

}  // namespace ws::app
