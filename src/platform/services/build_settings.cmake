# Per-build settings of the platform services, read through build_settings.h. The defaults keep
# a default build on this machine: the connectivity check pings the loopback address.
# Included from the top-level CMakeLists, where ws_platform is defined.
set(WS_PING_ADDRESS "127.0.0.1" CACHE STRING "IPv4 address the connectivity check pings")
set(WS_WEB_HOST "localhost" CACHE STRING "Host of the maker's about-us and privacy pages")
set(WS_ADS_GAME_ID_ANDROID "0000000" CACHE STRING "Advertising game id (Android)")
set(WS_ADS_GAME_ID_IOS "0000000" CACHE STRING "Advertising game id (iOS)")
option(WS_ADS_TEST_MODE "Ask the advertising service for test advertisements" ON)
set(WS_FIRST_SHOP_ACHIEVEMENT_ID "FIRSTSHOP000000001" CACHE STRING "Games-service id of the first-shop achievement")
option(WS_GAMES_SIGN_IN "Let the local games service sign the player in (OFF: every sign-in is refused)" ON)
if(WS_GAMES_SIGN_IN)
  set(WS_GAMES_SIGN_IN_VALUE 1)
else()
  set(WS_GAMES_SIGN_IN_VALUE 0)
endif()
if(WS_ADS_TEST_MODE)
  set(WS_ADS_TEST_MODE_VALUE 1)
else()
  set(WS_ADS_TEST_MODE_VALUE 0)
endif()
set_property(SOURCE src/platform/services/build_settings.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  WS_PING_ADDRESS="${WS_PING_ADDRESS}" WS_WEB_HOST="${WS_WEB_HOST}"
  WS_ADS_GAME_ID_ANDROID="${WS_ADS_GAME_ID_ANDROID}" WS_ADS_GAME_ID_IOS="${WS_ADS_GAME_ID_IOS}"
  WS_ADS_TEST_MODE=${WS_ADS_TEST_MODE_VALUE} WS_FIRST_SHOP_ACHIEVEMENT_ID="${WS_FIRST_SHOP_ACHIEVEMENT_ID}"
  WS_GAMES_SIGN_IN=${WS_GAMES_SIGN_IN_VALUE} WS_GAME_VERSION="${PROJECT_VERSION}")
