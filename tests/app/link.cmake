target_link_libraries(test_app PRIVATE ws_app)
# `cmake --install` gives a game that runs from its prefix with its own files.
if(TARGET whistlestop)
  add_test(NAME InstallRunsFromItsPrefixWithItsOwnFiles
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-check
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/app/install_check.cmake)
endif()
