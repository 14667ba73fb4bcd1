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

# tavrolin_folder_sources(VAR): every .cpp and .h of the calling folder, a layer's sources when
# it names none.
macro(tavrolin_folder_sources var)
  file(GLOB ${var} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
endmacro()

# tavrolin_layer(NAME [WINDOWS] [SOURCES files...] [PUBLIC deps...] [PRIVATE deps...])
# A library of one layer: static, or an interface library when it has no .cpp (headers only).
# WINDOWS: a layer of the Windows build alone; elsewhere it is only declared, for the layering test.
# Without SOURCES it takes every .cpp and .h of the calling folder. PUBLIC deps are the layers
# its headers include, PRIVATE those only its sources do.
#
# Its headers are reached as "<folder under src>/X.h" through an include root of its own,
# build/include/NAME, holding only a link named for its folder: the layer and what links it see
# that root, nothing else does, so an include of a layer not linked fails to compile whichever
# quotes it uses. The declaration is also kept for the layering test (tavrolin_write_layers).
function(tavrolin_layer name)
  cmake_parse_arguments(L "WINDOWS" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(NOT L_SOURCES)
    tavrolin_folder_sources(L_SOURCES)
  endif()
  file(RELATIVE_PATH folder ${TAVROLIN_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  cmake_path(GET folder PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)

  set(compiled ${L_SOURCES})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(L_WINDOWS AND NOT WIN32)
    # Declared only: no target on this system.
  elseif(compiled)
    add_library(${name} STATIC ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE tavrolin_options ${L_PRIVATE})
  else()
    add_library(${name} INTERFACE ${L_SOURCES})
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${L_PUBLIC})
  endif()
  tavrolin_layer_declaration(${name} SOURCES ${L_SOURCES} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
endfunction()

# tavrolin_layer_declaration(NAME [SOURCES files...] [PUBLIC deps...] [PRIVATE deps...])
# Only the declaration of a layer, for the layering test, without a target: tavrolin_layer's own,
# and that of a layer of another system (its sources are read but not built here).
function(tavrolin_layer_declaration name)
  cmake_parse_arguments(L "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(NOT L_SOURCES)
    tavrolin_folder_sources(L_SOURCES)
  endif()
  file(RELATIVE_PATH folder ${TAVROLIN_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY TAVROLIN_LAYERS ${name})
  set_property(GLOBAL PROPERTY TAVROLIN_LAYER_${name}_FOLDER ${folder})
  set(files "")
  foreach(source IN LISTS L_SOURCES)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH source ${TAVROLIN_SOURCE_ROOT} ${source})
    list(APPEND files ${source})
  endforeach()
  set_property(GLOBAL PROPERTY TAVROLIN_LAYER_${name}_FILES ${files})
  set_property(GLOBAL PROPERTY TAVROLIN_LAYER_${name}_PUBLIC ${L_PUBLIC})
  set_property(GLOBAL PROPERTY TAVROLIN_LAYER_${name}_PRIVATE ${L_PRIVATE})
endfunction()

# tavrolin_write_layers(FILE): the declared layers as a script the layering test reads: each
# layer's folder and files, the layers whose headers it sees (those it links and what their headers link),
# and whether it sees Qt.
function(tavrolin_write_layers file)
  get_property(layers GLOBAL PROPERTY TAVROLIN_LAYERS)
  set(text "set(layers ${layers})\n")
  foreach(layer IN LISTS layers)
    get_property(folder GLOBAL PROPERTY TAVROLIN_LAYER_${layer}_FOLDER)
    get_property(files GLOBAL PROPERTY TAVROLIN_LAYER_${layer}_FILES)
    get_property(public GLOBAL PROPERTY TAVROLIN_LAYER_${layer}_PUBLIC)
    get_property(private GLOBAL PROPERTY TAVROLIN_LAYER_${layer}_PRIVATE)
    set(seen "")
    set(pending ${public} ${private})
    while(pending)
      list(POP_FRONT pending current)
      if(current IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${current})
      if(current IN_LIST layers)
        get_property(next GLOBAL PROPERTY TAVROLIN_LAYER_${current}_PUBLIC)
        list(APPEND pending ${next})
      endif()
    endwhile()
    set(sees_qt OFF)
    if(seen MATCHES "(^|;)Qt6::")
      set(sees_qt ON)
    endif()
    list(FILTER seen EXCLUDE REGEX "::")
    string(APPEND text "set(folder_${layer} \"${folder}\")\nset(files_${layer} \"${files}\")\n"
      "set(sees_${layer} ${seen})\nset(sees_qt_${layer} ${sees_qt})\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}")
endfunction()

# tavrolin_program(NAME SOURCES files... [LIBS deps...]): an executable of ours.
function(tavrolin_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE tavrolin_options ${P_LIBS})
endfunction()
