// Runs the game's whole command line in the test's process, as `whistlestop ARGS…` would.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/app_main.h"

namespace ws::testing {

struct MainOutcome {
  int status = 0;
  std::string out, err;
};

inline MainOutcome RunMain(std::vector<std::string> args) {
  args.insert(args.begin(), "whistlestop");
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  MainOutcome r;
  r.status = app::Main(static_cast<int>(argv.size()), argv.data(), out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace ws::testing
