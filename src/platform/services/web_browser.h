// Opening a web page in the desktop's browser: `xdg-open` started directly (posix_spawn, no
// shell) with the address as its one argument. Only http and https addresses of the hosts the
// build allows are opened, so nothing else can reach the command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <functional>

#include "platform/services/services.h"

namespace ws {

class WebBrowser : public PlatformService {
 public:
  static WebBrowser& Current();
  /// False (logged) when the address is refused or the browser could not be started.
  virtual bool OpenURL(std::string_view url) = 0;
};

class LocalWebBrowser final : public WebBrowser {
 public:
  /// Starts a program from its argument list; true when it started. Tests pass their own.
  using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
  /// By default the build's web host is the one allowed host and xdg-open is spawned.
  explicit LocalWebBrowser(std::vector<std::string> allowedHosts = {}, Spawner spawner = {});
  ~LocalWebBrowser() override;

  bool OpenURL(std::string_view url) override;
  /// Collects the browser launchers that have finished.
  void Update(float) override;

  /// An http(s) address of one of `hosts` (any case), printable ASCII without spaces.
  static bool Acceptable(std::string_view url, const std::vector<std::string>& hosts);

 private:
  bool Spawn(const std::vector<std::string>& argv);
  std::vector<std::string> hosts_;
  Spawner spawner_;
  std::vector<int> children_;
};

class FakeWebBrowser final : public WebBrowser {
 public:
  std::vector<std::string> opened;
  bool result = true;
  bool OpenURL(std::string_view url) override {
    opened.emplace_back(url);
    return result;
  }
};

}  // namespace ws
