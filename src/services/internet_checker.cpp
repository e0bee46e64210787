/*
 * Start either settles the answer at once or sends a ping that Update then polls. Both paths end
 * in Result.
 */
#include "services/internet_checker.h"

#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "platform/services/build_settings.h"
#include "platform/services/connectivity.h"
#include "platform/services/services.h"

namespace ws {

std::string InternetChecker::PingAddress() { return BuildSettings::PingAddress(); }

void InternetChecker::Start() {
  Connectivity& net = Connectivity::Current();
  const NetworkReachability reach = net.internetReachability();
  const bool usable = reach == NetworkReachability::ReachableViaLocalAreaNetwork ||
                      (kAllowCarrierDataNetwork && reach == NetworkReachability::ReachableViaCarrierDataNetwork);
  if (!usable) return Result(false);
  ping = net.StartPing(PingAddress());
  pingStartTime = Time::time();
}

void InternetChecker::Update() {
  if (!ping) return;
  // Tested before the timeout, so a ping found finished on a late frame still counts.
  if (ping->isDone()) {
    // A finished ping with a negative time counts as unreachable; 0 counts as reached.
    Result(ping->time() >= 0);
  } else if (Time::time() - pingStartTime >= kWaitingTime) {
    Result(false);
  }
}

void InternetChecker::Result(bool available) {
  // With the ping gone, Update returns early, so the answer is logged once.
  ping.reset();
  Log::Info("{}", available ? kAvailableLine : kNotAvailableLine);
}

}  // namespace ws
