/*
 * Opens web pages by handing a checked address to xdg-open as a child process. OpenURL first runs
 * Acceptable against the host list, then starts the launcher through the injected spawner or
 * Spawn. Spawn records each process id, and Update, also run by the destructor, reaps those that
 * have ended.
 */
#include "platform/services/web_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/base/log.h"
#include "platform/services/build_settings.h"

extern char** environ;

namespace ws {

WebBrowser& WebBrowser::Current() { return Services::Current().webBrowser(); }

LocalWebBrowser::LocalWebBrowser(std::vector<std::string> allowedHosts, Spawner spawner)
    : hosts_(std::move(allowedHosts)), spawner_(std::move(spawner)) {
  // An empty list selects the build's own host; it does not mean that no host is allowed.
  if (hosts_.empty()) hosts_.push_back(BuildSettings::WebHost());
}

LocalWebBrowser::~LocalWebBrowser() {
  // The launchers are left to run; only their exit statuses are collected where ready.
  Update(0);
}

bool LocalWebBrowser::Acceptable(std::string_view url, const std::vector<std::string>& hosts) {
  if (url.size() > 2048) return false;
  for (char c : url)
    if (c <= ' ' || c > '~') return false;
  std::string_view rest;
  if (url.rfind("https://", 0) == 0)
    rest = url.substr(8);
  else if (url.rfind("http://", 0) == 0)
    rest = url.substr(7);
  else
    return false;
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.find('@') != std::string_view::npos) return false;  // "user@host" hides the real host
  // The port is dropped before comparing, so "example.com:8080" matches an allowed "example.com".
  if (size_t colon = host.rfind(':'); colon != std::string_view::npos) host = host.substr(0, colon);
  auto same = [&](const std::string& h) {
    return h.size() == host.size() &&
           std::equal(h.begin(), h.end(), host.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); });
  };
  return !host.empty() && std::any_of(hosts.begin(), hosts.end(), same);
}

bool LocalWebBrowser::OpenURL(std::string_view url) {
  if (!Acceptable(url, hosts_)) {
    Log::Warning("Not opening '{}': only http(s) pages of the game's own site are opened", url);
    return false;
  }
  std::vector<std::string> argv{"xdg-open", std::string(url)};
  bool started = spawner_ ? spawner_(argv) : Spawn(argv);
  if (!started) Log::Warning("Could not start the browser for '{}'", url);
  return started;
}

bool LocalWebBrowser::Spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // posix_spawnp wants non-const pointers but leaves the strings alone; argv must outlive the
  // call, since args only borrows its buffers.
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int err = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (err != 0) {
    Log::Warning("posix_spawnp {}: {}", argv[0], std::strerror(err));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void LocalWebBrowser::Update(float) {
  // waitpid with WNOHANG returns 0 only while the child still runs. A reaped child (its pid) and
  // an error (-1) both drop the entry, so no id is polled forever.
  std::erase_if(children_, [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace ws
