// InternetChecker: a diagnostic that checks once, when it starts, whether the internet can be
// reached, and writes the answer to the debug log. Only a local network (Wi-Fi or cable)
// counts: on mobile data alone no ping is sent. The ping goes to the build's ping address
// (the loopback address unless a build sets another) and waits at most 2 s for its answer.
#pragma once

#include <memory>
#include <string>

#include "platform/objects/component.h"

namespace ws {

class Ping;

class InternetChecker : public Component {
 public:
  static constexpr bool kAllowCarrierDataNetwork = false;
  static constexpr float kWaitingTime = 2.0f;
  static constexpr const char* kAvailableLine = "Internet is available! ;)";
  static constexpr const char* kNotAvailableLine = "No Internet :(";
  /// The address pinged.
  static std::string PingAddress();

  /// The ping in flight; null before the start and once answered or given up.
  std::shared_ptr<Ping> ping;
  /// Game time when the ping was sent, in seconds.
  float pingStartTime = 0;

  void Start() override;
  void Update() override;

 private:
  void Result(bool available);
};

}  // namespace ws
