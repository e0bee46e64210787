/*
 * Judges reachability from the state of the system's network interfaces and times pings over
 * non-blocking sockets. StartPing creates a SocketPing and keeps it in pings_ if it has no result
 * yet; Update then polls those each frame until they finish or nobody else holds them. A ping
 * tries an ICMP echo first and falls back to TCP, and both ways end in Done, which closes the
 * socket and records the time.
 */
#include "platform/services/connectivity.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "platform/base/log.h"

namespace ws {

Connectivity& Connectivity::Current() { return Services::Current().connectivity(); }

namespace {

// Where ICMP is not allowed, a TCP connection attempt to this port stands in for the echo.
constexpr uint16_t kProbePort = 80;

// The Internet checksum: adds big-endian 16-bit words, folds the carries back in and inverts the
// result. An odd last byte counts as the high half of a word. The checksum field must be zero on
// entry; for the echo below the words 0x0800 and 0x0001 add up to 0x0801, giving 0xF7FE.
uint16_t Checksum(const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < n; i += 2) sum += static_cast<uint32_t>(p[i] << 8 | p[i + 1]);
  if (n % 2) sum += static_cast<uint32_t>(p[n - 1] << 8);
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return htons(static_cast<uint16_t>(~sum));
}

}  // namespace

class LocalConnectivity::SocketPing final : public Ping {
 public:
  SocketPing(std::string ip, float giveUpSeconds)
      : Ping(std::move(ip)), start_(std::chrono::steady_clock::now()), giveUp_(giveUpSeconds) {}
  ~SocketPing() override { Close(); }

  void Start() {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (::inet_pton(AF_INET, ip().c_str(), &to.sin_addr) != 1) {
      Log::Warning("Ping: '{}' is not an IPv4 address", ip());
      return Done(-1);
    }
    // On failure StartEcho leaves no socket open, so fd_ is free for the TCP attempt.
    if (StartEcho(to)) return;
    to.sin_port = htons(kProbePort);
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return Done(-1);
    // A refusal proves that the host answered, so it counts as a reply. A non-blocking connect
    // normally reports EINPROGRESS instead, and Poll picks up the outcome.
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 || errno == ECONNREFUSED)
      return Done(Elapsed());
    if (errno != EINPROGRESS) return Done(-1);
  }

  void Poll() {
    if (isDone()) return;
    // An echo reply makes the socket readable, while a finished connect makes it writable. The
    // zero timeout below keeps the frame from waiting.
    pollfd p{fd_, static_cast<short>(icmp_ ? POLLIN : POLLOUT), 0};
    if (::poll(&p, 1, 0) > 0) {
      if (icmp_) {
        icmphdr reply{};
        ssize_t n = ::recv(fd_, &reply, sizeof reply, 0);
        // A short read, an error or another ICMP type does not end the ping; it goes on waiting
        // until the time limit.
        if (n >= static_cast<ssize_t>(sizeof reply) && reply.type == ICMP_ECHOREPLY) return Done(Elapsed());
      } else {
        int err = 0;
        // Writability alone does not mean success: SO_ERROR tells whether the connect succeeded,
        // was refused or failed.
        socklen_t len = sizeof err;
        ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
        return Done(err == 0 || err == ECONNREFUSED ? Elapsed() : -1);
      }
    }
    if (Elapsed() >= static_cast<int>(giveUp_ * 1000)) Done(-1);
  }

 private:
  bool StartEcho(const sockaddr_in& to) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd_ < 0) return false;  // unprivileged pings are not allowed here
    icmphdr echo{};
    echo.type = ICMP_ECHO;
    echo.un.echo.sequence = htons(1);
    echo.checksum = Checksum(&echo, sizeof echo);
    if (::sendto(fd_, &echo, sizeof echo, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
      Close();
      return false;
    }
    icmp_ = true;
    return true;
  }
  int Elapsed() const {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
  }
  void Done(int ms) {
    Close();
    Finish(ms);
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int fd_ = -1;
  bool icmp_ = false;
  std::chrono::steady_clock::time_point start_;
  float giveUp_;
};

LocalConnectivity::LocalConnectivity(std::filesystem::path interfaces, float giveUpSeconds)
    : interfaces_(std::move(interfaces)), giveUpSeconds_(giveUpSeconds) {}

LocalConnectivity::~LocalConnectivity() = default;

NetworkReachability LocalConnectivity::internetReachability() const {
  bool lan = false, carrier = false;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives no entries instead of throwing, and
  // the answer is NotReachable.
  for (auto& entry : std::filesystem::directory_iterator(interfaces_, ec)) {
    std::string name = entry.path().filename().string();
    if (name == "lo") continue;
    std::string state;
    // If the file cannot be read, state stays empty and the interface is passed over.
    std::ifstream(entry.path() / "operstate") >> state;
    if (state != "up") continue;
    bool mobile = name.rfind("wwan", 0) == 0 || name.rfind("ppp", 0) == 0 || name.rfind("rmnet", 0) == 0;
    (mobile ? carrier : lan) = true;
  }
  if (lan) return NetworkReachability::ReachableViaLocalAreaNetwork;
  return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

std::shared_ptr<Ping> LocalConnectivity::StartPing(const std::string& address) {
  auto ping = std::make_shared<SocketPing>(address, giveUpSeconds_);
  ping->Start();
  if (!ping->isDone()) pings_.push_back(ping);
  return ping;
}

void LocalConnectivity::Update(float) {
  for (auto& p : pings_) p->Poll();
  // A use count of 1 means only pings_ still holds the ping, so nobody can read its result;
  // erasing it closes its socket.
  std::erase_if(pings_, [](const std::shared_ptr<SocketPing>& p) { return p->isDone() || p.use_count() == 1; });
}

std::shared_ptr<Ping> FakeConnectivity::StartPing(const std::string& address) {
  auto ping = std::make_shared<FakePing>(address);
  pings.push_back(ping);
  return ping;
}

}  // namespace ws
