# Installs the build into a fresh prefix and starts the installed game from elsewhere, with no
# hint of the build's data: it must find its files beside its binary, and the menu entry and the
# icon must be where desktops look for them.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/whistlestop share/whistlestop/station.json share/whistlestop/minigames/pizza_assembly.json share/whistlestop/lang/en.json
          share/whistlestop/lang/it.json share/applications/whistlestop.desktop
          share/icons/hicolor/scalable/apps/whistlestop.svg)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/whistlestop.desktop entry)
if(NOT entry MATCHES "Exec=whistlestop" OR NOT entry MATCHES "Icon=whistlestop")
  message(FATAL_ERROR "the menu entry does not start the game with its icon")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=WS_DATA ${PREFIX}/bin/whistlestop --headless --frames 30
                        --save-dir ${PREFIX}/save --scene "Main 1"
                WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "the installed game failed (${rc}): ${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "game files: ${PREFIX}/share/whistlestop")
  message(FATAL_ERROR "the installed game did not read its installed files: ${out}${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
