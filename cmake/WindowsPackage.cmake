# build-windows/tavrolin-<version>-win64.zip: the program, the add-in's DLLs, the README and the licence; and
# build-windows/tavrolin-<version>-win64-setup.exe, the installer of the same files (NSIS).
# x86\Tavrolin.dll in them is the 32-bit build's DLL (TAVROLIN_DLL32, which scripts/windows builds), the one
# the VB6 IDE loads; without it there are no packages.
set(TAVROLIN_DLL32 "" CACHE FILEPATH "The 32-bit build's Tavrolin.dll, for the packages")
if(NOT TAVROLIN_DLL32)
  message(STATUS "No TAVROLIN_DLL32: no Windows packages (scripts/windows builds the 32-bit DLL for them)")
  return()
endif()
set(win_stage ${PROJECT_BINARY_DIR}/package-win64/tavrolin-${PROJECT_VERSION}-win64)
set(win_zip ${PROJECT_BINARY_DIR}/tavrolin-${PROJECT_VERSION}-win64.zip)
add_custom_command(OUTPUT ${win_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${win_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${win_stage}/x86
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tavrolin> ${win_stage}/tavrolin.exe
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Tavrolin> ${win_stage}/Tavrolin.dll
  COMMAND ${CMAKE_COMMAND} -E copy ${TAVROLIN_DLL32} ${win_stage}/x86/Tavrolin.dll
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/README.md ${win_stage}/README.md
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/share/doc/tavrolin/copyright ${win_stage}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E rm -f ${win_zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/package-win64
          ${CMAKE_COMMAND} -E tar cf ${win_zip} --format=zip tavrolin-${PROJECT_VERSION}-win64
  DEPENDS tavrolin Tavrolin ${TAVROLIN_DLL32} ${PROJECT_SOURCE_DIR}/README.md
          ${PROJECT_SOURCE_DIR}/share/doc/tavrolin/copyright
  VERBATIM)
find_program(TAVROLIN_MAKENSIS makensis)
if(TAVROLIN_MAKENSIS)
  set(win_setup ${PROJECT_BINARY_DIR}/tavrolin-${PROJECT_VERSION}-win64-setup.exe)
  set(win_script ${PROJECT_SOURCE_DIR}/share/windows/tavrolin.nsi)
  add_custom_command(OUTPUT ${win_setup}
    COMMAND ${TAVROLIN_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${win_stage} -DOUTFILE=${win_setup}
            ${win_script}
    DEPENDS ${win_zip} ${win_script}
    VERBATIM)
endif()
add_custom_target(windows-packages ALL DEPENDS ${win_zip} ${win_setup})
