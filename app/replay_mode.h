// The replay mode: `--replay FILE [--watch]` plays a recording again, headless and as fast as
// it goes (or in the window, at the recorded pace, with --watch), on a private copy of the
// recorded save folder, and compares every state hash. Exit 0 when all match; 1 naming the
// first frame that differs and what differs; 2 when the file cannot be replayed at all (not a
// recording, damaged, cut short, another format, another version or content of the game).
#pragma once

#include <memory>

namespace ws::app {

class Mode;
std::unique_ptr<Mode> MakeReplayMode();

}  // namespace ws::app
