# build-windows/tavrolin-<version>-win64.zip: the program, the README and the licence.
set(win_stage ${PROJECT_BINARY_DIR}/package-win64/tavrolin-${PROJECT_VERSION}-win64)
set(win_zip ${PROJECT_BINARY_DIR}/tavrolin-${PROJECT_VERSION}-win64.zip)
add_custom_command(OUTPUT ${win_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${win_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${win_stage}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tavrolin> ${win_stage}/tavrolin.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/README.md ${win_stage}/README.md
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/share/doc/tavrolin/copyright ${win_stage}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E rm -f ${win_zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/package-win64
          ${CMAKE_COMMAND} -E tar cf ${win_zip} --format=zip tavrolin-${PROJECT_VERSION}-win64
  DEPENDS tavrolin ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/share/doc/tavrolin/copyright
  VERBATIM)
add_custom_target(windows-packages DEPENDS ${win_zip})
