// A whole run of the game through its command line, in this process: its exit status and what
// it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/app_main.h"

namespace ws::app {

struct Outcome {
  int status = 0;
  std::string out, err;
};

inline Outcome Start(std::vector<std::string> args) {
  args.insert(args.begin(), "whistlestop");
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  Outcome r;
  r.status = Main(static_cast<int>(argv.size()), argv.data(), out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace ws::app
