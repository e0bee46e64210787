// The autoplay mode: `--headless --autoplay --trains N [--seed S] [--save-dir DIR]
// [--report FILE]` lets the bot play N trains on the station at full speed and writes its report.
#pragma once

#include <memory>

namespace ws::app {

class Mode;
std::unique_ptr<Mode> MakeAutoplayMode();

}  // namespace ws::app
