# Run by cpack (CPACK_PROJECT_CONFIG_FILE): the package's Depends from the shared libraries the
# program and the window library link, as dpkg-shlibdeps finds them. CPack's own way of finding
# them also adds ldconfig calls for any library under /usr/lib, the private window library too.
# TAVROLIN_PACKAGED_BINARIES names the built files.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(TAVROLIN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT TAVROLIN_DPKG_SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps is needed for the package's Depends")
endif()
string(RANDOM LENGTH 8 suffix)
set(work "${CPACK_PACKAGE_DIRECTORY}/_shlibdeps-${suffix}")
file(MAKE_DIRECTORY "${work}/debian")
file(TOUCH "${work}/debian/control")
execute_process(COMMAND "${TAVROLIN_DPKG_SHLIBDEPS}" --ignore-missing-info -O ${TAVROLIN_PACKAGED_BINARIES}
  WORKING_DIRECTORY "${work}" RESULT_VARIABLE status OUTPUT_VARIABLE found ERROR_VARIABLE problems)
file(REMOVE_RECURSE "${work}")
if(NOT status EQUAL 0 OR NOT found MATCHES "shlibs:Depends=([^\n]*)")
  message(FATAL_ERROR "dpkg-shlibdeps failed (${status}): ${problems}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
