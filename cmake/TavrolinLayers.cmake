# Helpers for the layer libraries under src/ and for the programs built on them.

# tavrolin_options: warnings (and -Werror in CI) for our own code; sanitizers when asked.
if(NOT TARGET tavrolin_options)
  add_library(tavrolin_options INTERFACE)
  target_compile_options(tavrolin_options INTERFACE -Wall -Wextra -Wpedantic)
  if(TAVROLIN_WERROR)
    target_compile_options(tavrolin_options INTERFACE -Werror)
  endif()
  if(TAVROLIN_SANITIZE)
    target_compile_options(tavrolin_options INTERFACE
      -fsanitize=${TAVROLIN_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(tavrolin_options INTERFACE -fsanitize=${TAVROLIN_SANITIZE})
  endif()
endif()

# tavrolin_layer(NAME [SOURCES files...] [PUBLIC deps...] [PRIVATE deps...])
# A static library of one layer. Without SOURCES it takes every .cpp and .h of the calling
# folder. PUBLIC deps are the layers its headers include, PRIVATE those only its sources do.
function(tavrolin_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(NOT L_SOURCES)
    file(GLOB L_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${TAVROLIN_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE tavrolin_options ${L_PRIVATE})
endfunction()

# tavrolin_program(NAME SOURCES files... [LIBS deps...]): an executable of ours.
function(tavrolin_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE tavrolin_options ${P_LIBS})
endfunction()
