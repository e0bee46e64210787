/*
 * Signs a player in and records achievement progress, either in a local JSON file or as a test
 * directs. The local service decides each result during the call and queues the callback for
 * Update to deliver. Progress needs a delivered successful sign-in, which in turn needs Activate
 * first. The file is read afresh for each accepted report and each achievements() call, so no copy
 * is held in memory.
 */
#include "platform/services/games_service.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/base/data_folder.h"
#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/save/atomic_file.h"
#include "platform/services/build_settings.h"

namespace ws {

GamesService& GamesService::Current() { return Services::Current().gamesService(); }

namespace {

std::string LocalProfileName() {
  const char* user = std::getenv("USER");
  return user && *user ? user : "Player";
}

nlohmann::json ReadStore(const std::filesystem::path& path) {
  nlohmann::json doc = nlohmann::json::object();
  AtomicFile::Load(path, "achievements", [&](std::string_view text) {
    auto parsed = json_read::Parse(text);
    if (!parsed || !parsed->is_object()) return false;
    doc = std::move(*parsed);
    return true;
  });
  // Callers index "achievements" as an object, so a missing or wrongly typed entry is replaced by
  // an empty one here.
  if (!doc.contains("achievements") || !doc["achievements"].is_object()) doc["achievements"] = nlohmann::json::object();
  return doc;
}

}  // namespace

LocalGamesService::LocalGamesService(std::filesystem::path folder)
    : refuseSignIn(!BuildSettings::GamesSignInAllowed()),
      path_((folder.empty() ? DataFolder::Current() : folder) / "games_service.json"),
      profile_(LocalProfileName()) {}

void LocalGamesService::Authenticate(std::function<void(SignInStatus)> callback, const Object* owner) {
  SignInStatus status = !activated_ ? SignInStatus::InternalError
                        : refuseSignIn ? SignInStatus::Canceled
                                       : SignInStatus::Success;
  if (!activated_) Log::Warning("Games service: sign-in before it was activated");
  queue_.Post([this, status, cb = std::move(callback), guard = OwnerGuard(owner)] {
    // Applied even when the owner is gone, since only the callback depends on it. A refused
    // attempt also ends an earlier sign-in.
    authenticated_ = status == SignInStatus::Success;
    if (cb && guard.alive()) cb(status);
  });
}

void LocalGamesService::ReportProgress(std::string id, double percent, std::function<void(bool)> callback,
                                       const Object* owner) {
  // NaN would pass through clamp unchanged, so non-finite values are refused before the file is
  // touched.
  bool ok = authenticated_ && !id.empty() && std::isfinite(percent);
  if (ok) {
    nlohmann::json doc = ReadStore(path_);
    doc["profile"] = profile_;
    auto& entry = doc["achievements"][id];
    double before = entry.is_number() ? entry.get<double>() : 0.0;
    // With 50 stored, a report of 30 keeps 50 and a report of 150 stores 100.
    entry = std::max(before, std::clamp(percent, 0.0, 100.0));  // progress never goes back
    // The replace handler substitutes invalid UTF-8 in an id or profile name, where the default
    // handler would throw.
    ok = AtomicFile::Write(path_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  }
  queue_.Post([ok, cb = std::move(callback), guard = OwnerGuard(owner)] {
    if (cb && guard.alive()) cb(ok);
  });
}

std::map<std::string, double> LocalGamesService::achievements() const {
  std::map<std::string, double> out;
  nlohmann::json doc = ReadStore(path_);
  for (auto& [id, v] : doc["achievements"].items())
    if (v.is_number()) out[id] = v.get<double>();
  return out;
}

void FakeGamesService::Authenticate(std::function<void(SignInStatus)> callback, const Object* owner) {
  pending_.emplace_back(std::move(callback), OwnerGuard(owner));
}

void FakeGamesService::ReportProgress(std::string id, double percent, std::function<void(bool)> callback,
                                      const Object* owner) {
  if (authenticated) reports.push_back({id, percent});
  // Runs before this call returns, and passes false when signed out.
  if (callback && OwnerGuard(owner).alive()) callback(authenticated);
}

void FakeGamesService::Answer(SignInStatus status) {
  // The list is emptied before any callback runs, so one that calls Authenticate again waits for
  // the next Answer instead of altering the list being walked.
  auto waiting = std::move(pending_);
  pending_.clear();
  authenticated = status == SignInStatus::Success;
  for (auto& [cb, guard] : waiting)
    if (cb && guard.alive()) cb(status);
}

}  // namespace ws
