# Cross build for 32-bit Windows with Debian's mingw-w64 (POSIX threads): the add-in's DLL as
# the VB6 IDE, a 32-bit program, loads it. Run under Wine's 32-bit part (wine32).
#   cmake --preset windows32   (or -DCMAKE_TOOLCHAIN_FILE=cmake/MingwCross32.cmake)
set(TAVROLIN_MINGW_TARGET i686-w64-mingw32)
set(TAVROLIN_MINGW_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/MingwCross.cmake)
