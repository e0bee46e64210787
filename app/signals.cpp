/*
 * Turns SIGINT and SIGTERM into a flag that stays set until it is cleared, for the frame loop to
 * poll.
 */
#include "app/signals.h"

#include <csignal>

namespace ws::app {
namespace {
// A signal handler may portably write a volatile sig_atomic_t, but not an ordinary variable.
volatile std::sig_atomic_t g_requested = 0;
bool g_installed = false;

extern "C" void OnTerminationSignal(int) { g_requested = 1; }
}  // namespace

void InstallTerminationHandlers() {
  if (g_installed) return;
  g_installed = true;
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool TerminationRequested() { return g_requested != 0; }
void ClearTerminationRequest() { g_requested = 0; }

}  // namespace ws::app
