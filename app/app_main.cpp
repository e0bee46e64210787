#include "app/app_main.h"

#include <SDL.h>

#include <iostream>

#include "app/cli.h"
#include "app/modes.h"
#include "app/scenes.h"
#include "app/session.h"

namespace ws::app {

int Main(int argc, const char* const* argv) { return Main(argc, argv, std::cout, std::cerr); }

int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  ModeRegistry modes;
  RegisterModes(modes);
  ParseOutcome parsed = ParseCommandLine(argc, argv, modes, out, err);
  if (!parsed.run) return parsed.exitCode;
  if (!LoadContent(err)) return 1;
  int status = 0;
  {
    // Headless and screenshot runs keep a simulated wall clock that follows game time.
    const bool simulated = parsed.options.headless || !parsed.options.screenshot.empty();
    Session session(parsed.options, simulated);
    session.SetStreams(out, err);
    // A start that cannot go ahead neither makes nor locks the save folder.
    if (!session.StartSceneKnown(err)) return 2;
    if (!session.PrepareDataFolder(err)) return 1;
    if (!session.LoadStartScene(err)) return 2;
    status = parsed.mode->Run(session);
    if (!session.ProgressKept(err) && status == 0) status = 1;
  }
  SDL_Quit();
  return status;
}

}  // namespace ws::app
