# Cross build for 64-bit Windows with Debian's mingw-w64 (POSIX threads), run under Wine.
#   cmake --preset windows     (or -DCMAKE_TOOLCHAIN_FILE=cmake/MingwCross.cmake)
# MingwCross32.cmake sets TAVROLIN_MINGW_TARGET and TAVROLIN_MINGW_PROCESSOR before it reads this file.
if(NOT DEFINED TAVROLIN_MINGW_TARGET)
  set(TAVROLIN_MINGW_TARGET x86_64-w64-mingw32)
  set(TAVROLIN_MINGW_PROCESSOR x86_64)
endif()
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TAVROLIN_MINGW_PROCESSOR})
set(CMAKE_C_COMPILER ${TAVROLIN_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVROLIN_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVROLIN_MINGW_TARGET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TAVROLIN_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The C and C++ runtimes and winpthreads linked in: the program needs no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Windows 7 and later: the wide-character API throughout.
# GCC 12 sees overlaps in the inlined string copies of -O3 that are not there.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
# ctest runs the test programs (and gtest's listing of their tests) under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
