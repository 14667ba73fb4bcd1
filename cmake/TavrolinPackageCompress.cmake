# Run by cpack before it builds the package: compresses the manual pages and the changelog in
# the staging folder, as Debian keeps them (gzip -9n: no name or time stamp inside).
file(GLOB_RECURSE staged
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/*/changelog")
foreach(file IN LISTS staged)
  if(NOT file MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot compress ${file}")
    endif()
  endif()
endforeach()
