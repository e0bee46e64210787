// Termination signals (SIGINT, SIGTERM) end the run the same way closing the window does:
// the frame loop sees the request and quits the engine, so quit-time saves happen.
#pragma once

namespace ws::app {

/// Installs the handlers once; later calls do nothing.
void InstallTerminationHandlers();
bool TerminationRequested();
/// Forgets a request (tests raise signals at themselves).
void ClearTerminationRequest();

}  // namespace ws::app
