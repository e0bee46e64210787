/*
 * Turns compile-time macros into return values, with a fallback for each macro the build leaves
 * undefined, so callers need not see the macros.
 */
#include "platform/services/build_settings.h"

#ifndef WS_PING_ADDRESS
#define WS_PING_ADDRESS "127.0.0.1"
#endif
#ifndef WS_WEB_HOST
#define WS_WEB_HOST "localhost"
#endif
#ifndef WS_ADS_GAME_ID_ANDROID
#define WS_ADS_GAME_ID_ANDROID "0000000"
#endif
#ifndef WS_ADS_GAME_ID_IOS
#define WS_ADS_GAME_ID_IOS "0000000"
#endif
#ifndef WS_ADS_TEST_MODE
// AdsTestMode() compares this with 0, so a build must define it as a number: 0 turns test mode
// off.
#define WS_ADS_TEST_MODE 1
#endif
#ifndef WS_FIRST_SHOP_ACHIEVEMENT_ID
#define WS_FIRST_SHOP_ACHIEVEMENT_ID "FIRSTSHOP000000001"
#endif
#ifndef WS_GAMES_SIGN_IN
#define WS_GAMES_SIGN_IN 1
#endif
#ifndef WS_GAME_VERSION
#define WS_GAME_VERSION "0.0.0"
#endif

namespace ws::BuildSettings {

std::string PingAddress() { return WS_PING_ADDRESS; }
std::string WebHost() { return WS_WEB_HOST; }
std::string AdsGameIdAndroid() { return WS_ADS_GAME_ID_ANDROID; }
std::string AdsGameIdIos() { return WS_ADS_GAME_ID_IOS; }
bool AdsTestMode() { return WS_ADS_TEST_MODE != 0; }
std::string FirstShopAchievementId() { return WS_FIRST_SHOP_ACHIEVEMENT_ID; }
bool GamesSignInAllowed() { return WS_GAMES_SIGN_IN != 0; }
std::string GameVersion() { return WS_GAME_VERSION; }
// The host goes between the scheme and a path that starts with a slash, so WebHost() must bring
// neither a scheme nor a closing slash.
std::string AboutUsUrl() { return "https://" + WebHost() + "/about-us/"; }
std::string PrivacyUrl() { return "https://" + WebHost() + "/privacy/"; }

}  // namespace ws::BuildSettings
