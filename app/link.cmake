# The front end's libraries, and ws_app: every app source but main.cpp, so that tests and
# benchmarks can drive the renderer, input mapping and command line without a window.
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(CLI11 REQUIRED)

set(WS_APP_LIB_SOURCES ${WS_APP_SOURCES})
list(FILTER WS_APP_LIB_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")
add_library(ws_app STATIC ${WS_APP_LIB_SOURCES})
target_include_directories(ws_app PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ws_app
  PUBLIC ws_game ws_platform SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image CLI11::CLI11
  PRIVATE ws_warnings)
target_compile_definitions(ws_app PUBLIC WS_VERSION="${PROJECT_VERSION}")

set_property(TARGET whistlestop PROPERTY SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(whistlestop PRIVATE ws_app)
