# Cross build for 64-bit Windows with Debian's mingw-w64 (POSIX threads), run under Wine.
#   cmake --preset windows     (or -DCMAKE_TOOLCHAIN_FILE=cmake/MingwCross.cmake)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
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
