# The Debian package (scripts/package): what `cmake --install` puts under /usr, with Depends
# from the shared libraries the program and the window library really link.

# `cmake --install` and cpack install what is built; they do not build the tests first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TAVROLIN_PACKAGE_MAINTAINER "Tavrolin developers <tavrolin@example.org>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrolin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tavrolin developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "writes Visual Basic 6 class properties")
# Lines of at most 79 characters; "." is an empty line.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "From a short description of one property (name, parameters, member variable,"
  "initial value, type, read/write kind, scope, description) Tavrolin generates"
  "the member variable declaration, an initialisation statement, a header"
  "comment and the Property Get, Let and Set procedures, and delivers them to the"
  "clipboard or straight into a VB6 module file at the caret."
  "."
  "It comes with a workbench over VB6 projects and module files, a dialog for use"
  "from other editors, a command line generator that needs no window, and a"
  "language server.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAVROLIN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The window library is loaded by path, not through the linker's cache: no ldconfig calls, and
# no maintainer scripts at all. So Depends comes from dpkg-shlibdeps run by hand, not by CPack.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/TavrolinPackageConfig.cmake" CONTENT
  "set(TAVROLIN_PACKAGED_BINARIES \"$<TARGET_FILE:tavrolin>;$<TARGET_FILE:tavrolin_windows>\")
include(\"${CMAKE_CURRENT_LIST_DIR}/TavrolinPackageDepends.cmake\")
")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/TavrolinPackageConfig.cmake")
# Debian keeps manual pages and changelogs compressed.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/TavrolinPackageCompress.cmake)

include(CPack)
