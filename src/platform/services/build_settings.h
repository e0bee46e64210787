// Values each build sets (CMake cache variables of the same names), with defaults that keep a
// default build on this machine: the ping goes to the loopback address.
#pragma once

#include <string>

namespace ws::BuildSettings {

/// WS_PING_ADDRESS: the IPv4 address the connectivity check pings.
std::string PingAddress();
/// WS_WEB_HOST: the host of the maker's pages.
std::string WebHost();
/// WS_ADS_GAME_ID_ANDROID, WS_ADS_GAME_ID_IOS: the advertising service's game ids.
std::string AdsGameIdAndroid();
std::string AdsGameIdIos();
/// WS_ADS_TEST_MODE: ask the advertising service for test advertisements.
bool AdsTestMode();
/// WS_FIRST_SHOP_ACHIEVEMENT_ID: the games service's identifier of the first-shop achievement.
std::string FirstShopAchievementId();
/// WS_GAMES_SIGN_IN: whether the local games service signs the player in (off: it refuses,
/// to play signed out).
bool GamesSignInAllowed();
/// The game's version, "major.minor.patch".
std::string GameVersion();

/// "https://<host>/about-us/" and "https://<host>/privacy/".
std::string AboutUsUrl();
std::string PrivacyUrl();

}  // namespace ws::BuildSettings
