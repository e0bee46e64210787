// The program: read the command line, set up a session, run the chosen mode.
#pragma once

#include <iosfwd>

namespace ws::app {

/// Returns the process exit status: 0 done, 1 a failure while running, 2 a bad command line.
int Main(int argc, const char* const* argv);
int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace ws::app
