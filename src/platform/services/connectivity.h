// Network reachability and a ping. The ping is polled: start it, then read isDone() and time()
// on later frames; LocalConnectivity advances its pings once per frame without blocking.
// The address to ping is a build setting (BuildSettings::PingAddress) that is the loopback
// address unless a build sets another, so a default build sends nothing off this machine.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/services.h"

namespace ws {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Ping {
 public:
  explicit Ping(std::string ip) : ip_(std::move(ip)) {}
  virtual ~Ping() = default;
  const std::string& ip() const { return ip_; }
  bool isDone() const { return done_; }
  /// Milliseconds to the reply; -1 when there was no reply (or while it is not done).
  int time() const { return time_; }

 protected:
  void Finish(int milliseconds) {
    done_ = true;
    time_ = milliseconds;
  }

 private:
  std::string ip_;
  bool done_ = false;
  int time_ = -1;
};

class Connectivity : public PlatformService {
 public:
  static Connectivity& Current();
  virtual NetworkReachability internetReachability() const = 0;
  /// An IPv4 address in dotted form; anything else is done at once without a reply.
  virtual std::shared_ptr<Ping> StartPing(const std::string& address) = 0;
};

class LocalConnectivity final : public Connectivity {
 public:
  /// `interfaces` is where the network interfaces are listed (tests give a folder of their own).
  explicit LocalConnectivity(std::filesystem::path interfaces = "/sys/class/net", float giveUpSeconds = 10);
  ~LocalConnectivity() override;

  /// A local area network when a wired or wireless interface is up, carrier data when only a
  /// mobile one (wwan, ppp, rmnet, …) is.
  NetworkReachability internetReachability() const override;
  /// An ICMP echo where the system allows unprivileged pings, else a TCP connection attempt
  /// (a refusal is an answer too).
  std::shared_ptr<Ping> StartPing(const std::string& address) override;
  void Update(float) override;

 private:
  class SocketPing;
  std::filesystem::path interfaces_;
  float giveUpSeconds_;
  std::vector<std::shared_ptr<SocketPing>> pings_;
};

class FakeConnectivity final : public Connectivity {
 public:
  class FakePing : public Ping {
   public:
    using Ping::Ping;
    void Reply(int milliseconds) { Finish(milliseconds); }
    void NoReply() { Finish(-1); }
  };
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<std::shared_ptr<FakePing>> pings;  ///< every ping started, for the test to answer

  NetworkReachability internetReachability() const override { return reachability; }
  std::shared_ptr<Ping> StartPing(const std::string& address) override;
};

}  // namespace ws
