# Header-only libraries of the build machine for a cross build, each copied into the build
# folder so that no other header of the build machine comes onto the include path.
set(TAVROLIN_HOST_INCLUDE /usr/include CACHE PATH "Where the build machine's header-only libraries are")
set(cross_headers ${PROJECT_BINARY_DIR}/host-headers)
file(COPY ${TAVROLIN_HOST_INCLUDE}/nlohmann DESTINATION ${cross_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${cross_headers})
