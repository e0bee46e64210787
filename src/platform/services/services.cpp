/*
 * Owns the four platform services and creates the local version of each when it is first asked
 * for. Put swaps in another implementation, Take hands the current one to the caller, and Input
 * advances those that exist once per call. After a Take the slot is empty, so the next accessor
 * call builds a fresh local service.
 */
#include "platform/services/services.h"

#include "platform/base/data_folder.h"
#include "platform/services/advertising.h"
#include "platform/services/connectivity.h"
#include "platform/services/games_service.h"
#include "platform/services/web_browser.h"

namespace ws {

Services::Services(Engine& engine) : engine_(engine) {}
// Defined here because destroying the owned services needs their complete types, which the headers
// above provide.
Services::~Services() = default;

Services& Services::Current() { return Engine::Current()->Get<Services>(); }

Advertising& Services::advertising() {
  if (!advertising_) advertising_ = std::make_unique<LocalAdvertising>();
  return *advertising_;
}
GamesService& Services::gamesService() {
  if (!games_) games_ = std::make_unique<LocalGamesService>(engine_.Get<DataFolder>().path());
  return *games_;
}
Connectivity& Services::connectivity() {
  if (!connectivity_) connectivity_ = std::make_unique<LocalConnectivity>();
  return *connectivity_;
}
WebBrowser& Services::webBrowser() {
  if (!browser_) browser_ = std::make_unique<LocalWebBrowser>();
  return *browser_;
}

std::unique_ptr<Advertising> Services::TakeAdvertising() {
  // Creates the service if there is none, so the caller does not receive null.
  advertising();
  return std::move(advertising_);
}
std::unique_ptr<GamesService> Services::TakeGamesService() {
  gamesService();
  return std::move(games_);
}
std::unique_ptr<WebBrowser> Services::TakeWebBrowser() {
  webBrowser();
  return std::move(browser_);
}
std::unique_ptr<Connectivity> Services::TakeConnectivity() {
  connectivity();
  return std::move(connectivity_);
}

// The service replaced is destroyed, so references from an earlier advertising() call must not be
// used afterwards.
void Services::Put(std::unique_ptr<Advertising> s) { advertising_ = std::move(s); }
void Services::Put(std::unique_ptr<GamesService> s) { games_ = std::move(s); }
void Services::Put(std::unique_ptr<Connectivity> s) { connectivity_ = std::move(s); }
void Services::Put(std::unique_ptr<WebBrowser> s) { browser_ = std::move(s); }

void Services::Input() {
  float dt = engine_.time().unscaledDeltaTime;
  // Tests the pointer instead of calling the accessor, which would create services nobody has
  // asked for.
  if (advertising_) advertising_->Update(dt);
  if (games_) games_->Update(dt);
  if (connectivity_) connectivity_->Update(dt);
  if (browser_) browser_->Update(dt);
}

}  // namespace ws
