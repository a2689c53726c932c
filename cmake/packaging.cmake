# The packages a build makes with CPack: on Linux a Debian package
# (cpack -G DEB in the build folder), on Windows a zip (cpack -G ZIP in the
# cross build's folder). Both under packages/ in the build folder.
set(CPACK_PACKAGE_NAME calorith)
set(CPACK_PACKAGE_VENDOR "The Calorith developers")
set(CPACK_PACKAGE_CONTACT "The Calorith developers <calorith@calorith.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time fire computed on the graphics hardware")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package_tools.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME calorith-${PROJECT_VERSION}-windows-x86)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # A graphics demo rather than a game: the Section and the desktop entry's
  # category agree, and Debian keeps games' programs in /usr/games.
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The text is drawn in Liberation Mono Bold; without it, in the best
  # monospace face fontconfig offers.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
  # Debian's lines are at most 80 characters.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Calorith burns a fire in a small window: a field of heat in a texture,\n"
      "cooled, stirred and fed by the graphics hardware every 50 ms and drawn\n"
      "every frame in a black, red and yellow palette.\n"
      "Esc quits, F1 saves a screenshot, P pauses the fire and U resumes it.")
  string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
  # The licence and the changelog where Debian keeps them, in the package
  # only: a plain install copies the program's own files and nothing else.
  configure_file(${CMAKE_SOURCE_DIR}/desktop/debian_changelog ${CMAKE_BINARY_DIR}/desktop/changelog @ONLY)
  execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/desktop/changelog RESULT_VARIABLE gzipped)
  if(NOT gzipped EQUAL 0)
    message(FATAL_ERROR "gzip could not compress the package's changelog")
  endif()
  configure_file(cmake/package_copyright.cmake.in ${CMAKE_BINARY_DIR}/package_copyright.cmake @ONLY)
  set(CPACK_INSTALL_SCRIPTS ${CMAKE_BINARY_DIR}/package_copyright.cmake)
endif()
include(CPack)
