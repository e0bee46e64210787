// The games service: sign the player in and report achievement progress. Callbacks arrive on
// the main thread, at a later frame; a callback given an owner is dropped once that owner has
// been destroyed. LocalGamesService signs in a local profile and keeps the achievements in the
// data folder; FakeGamesService answers as the test says.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/services.h"

namespace ws {

enum class SignInStatus { Success, InternalError, Canceled };

class GamesService : public PlatformService {
 public:
  static GamesService& Current();
  /// Makes this the platform's social service; authentication needs it.
  virtual void Activate() = 0;
  virtual bool isActivated() const = 0;
  virtual void Authenticate(std::function<void(SignInStatus)> callback, const Object* owner = nullptr) = 0;
  virtual bool isAuthenticated() const = 0;
  /// `percent` from 0 to 100; the callback (optional) says whether the report was taken.
  virtual void ReportProgress(std::string achievementId, double percent, std::function<void(bool)> callback = {},
                              const Object* owner = nullptr) = 0;
};

class LocalGamesService final : public GamesService {
 public:
  /// The profile is named after the desktop user; achievements go to "games_service.json" in
  /// `folder` (by default the data folder).
  explicit LocalGamesService(std::filesystem::path folder = {});

  /// Every sign-in is answered "cancelled", as by a player who declines (the build setting
  /// WS_GAMES_SIGN_IN, or the command line).
  bool refuseSignIn = false;

  void Activate() override { activated_ = true; }
  bool isActivated() const override { return activated_; }
  void Authenticate(std::function<void(SignInStatus)> callback, const Object* owner = nullptr) override;
  bool isAuthenticated() const override { return authenticated_; }
  void ReportProgress(std::string achievementId, double percent, std::function<void(bool)> callback = {},
                      const Object* owner = nullptr) override;
  void Update(float) override { queue_.Deliver(); }

  const std::string& profile() const { return profile_; }
  /// The progress kept on disk, by identifier.
  std::map<std::string, double> achievements() const;

 private:
  std::filesystem::path path_;
  std::string profile_;
  bool activated_ = false;
  bool authenticated_ = false;
  CallbackQueue queue_;
};

class FakeGamesService final : public GamesService {
 public:
  struct Report {
    std::string id;
    double percent;
  };
  bool activated = false;
  bool authenticated = false;
  std::vector<Report> reports;  ///< every report made while authenticated

  void Activate() override { activated = true; }
  bool isActivated() const override { return activated; }
  /// Waits for Answer().
  void Authenticate(std::function<void(SignInStatus)> callback, const Object* owner = nullptr) override;
  bool isAuthenticated() const override { return authenticated; }
  void ReportProgress(std::string achievementId, double percent, std::function<void(bool)> callback = {},
                      const Object* owner = nullptr) override;

  /// Answers every waiting authentication with `status`.
  void Answer(SignInStatus status);
  size_t waiting() const { return pending_.size(); }

 private:
  std::vector<std::pair<std::function<void(SignInStatus)>, OwnerGuard>> pending_;
};

}  // namespace ws
