# Read by CPack before it stages anything: a Debian package needs dpkg-shlibdeps
# (dpkg-dev) for its dependencies and file to find the programs among the
# files, and without them CPack would stop halfway, leaving its staging
# folder behind.
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(tool file dpkg-shlibdeps)
    # On the PATH, as a user looks for it.
    find_program(CALORITH_PACKAGE_TOOL_${tool} ${tool} NO_CACHE NO_CMAKE_PATH NO_CMAKE_ENVIRONMENT_PATH
                 NO_CMAKE_SYSTEM_PATH)
    if(NOT CALORITH_PACKAGE_TOOL_${tool})
      message(FATAL_ERROR "cpack -G DEB needs ${tool}: sudo apt-get install dpkg-dev file")
    endif()
  endforeach()
endif()
