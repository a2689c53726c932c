# The files an install puts beside the program, and the install itself.
# Building the program builds every one of them, so that an install after
# any build of the program (the run command builds only the program) finds
# all it copies; and the install checks that they are all there before it
# copies anything, so it never stops half done.
find_package(ZLIB REQUIRED)

# The window's icon as a PNG file, for the desktop entry.
add_executable(calorith_icon ${CMAKE_SOURCE_DIR}/desktop/icon_png.cpp ${CMAKE_SOURCE_DIR}/platform/linux/windowing/window_icon.cpp)
target_include_directories(calorith_icon PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(calorith_icon PRIVATE ZLIB::ZLIB)
set_target_properties(calorith_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/calorith.png COMMAND calorith_icon ${CMAKE_BINARY_DIR}/calorith.png
                   DEPENDS calorith_icon)
add_custom_target(calorith_icon_png ALL DEPENDS ${CMAKE_BINARY_DIR}/calorith.png)
add_dependencies(calorith calorith_icon_png)

# The man page, compressed as Debian keeps them (gzip -n: the same bytes on
# every build), and the metadata, both with the version.
configure_file(${CMAKE_SOURCE_DIR}/desktop/calorith.6 ${CMAKE_BINARY_DIR}/desktop/calorith.6 @ONLY)
execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/desktop/calorith.6 RESULT_VARIABLE gzipped)
if(NOT gzipped EQUAL 0)
  message(FATAL_ERROR "gzip could not compress the man page")
endif()
configure_file(${CMAKE_SOURCE_DIR}/desktop/calorith.metainfo.xml ${CMAKE_BINARY_DIR}/desktop/org.calorith.calorith.metainfo.xml @ONLY)

include(GNUInstallDirs)

# The combiner emulation for other programs: the preload library in a folder
# of its own (LD_LIBRARY_PATH then adds nothing else), and the launcher that
# runs a program with it, with its man page.
set(CALORITH_COMBINERS_LIBDIR lib/calorith)
file(RELATIVE_PATH LIBRARY_FROM_BINDIR /${CMAKE_INSTALL_BINDIR} /${CALORITH_COMBINERS_LIBDIR})
set(LIBRARY_FROM_PREFIX ${CALORITH_COMBINERS_LIBDIR})
configure_file(${CMAKE_SOURCE_DIR}/desktop/calorith-combiners.in ${CMAKE_BINARY_DIR}/desktop/calorith-combiners @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
configure_file(${CMAKE_SOURCE_DIR}/desktop/calorith-combiners.1 ${CMAKE_BINARY_DIR}/desktop/calorith-combiners.1 @ONLY)
execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/desktop/calorith-combiners.1 RESULT_VARIABLE gzipped)
if(NOT gzipped EQUAL 0)
  message(FATAL_ERROR "gzip could not compress the launcher's man page")
endif()
add_dependencies(calorith calorith-combiners)

set(CALORITH_BUILT_FILES
    $<TARGET_FILE:calorith> ${CMAKE_BINARY_DIR}/calorith.png ${CMAKE_BINARY_DIR}/desktop/calorith.6.gz
    ${CMAKE_BINARY_DIR}/desktop/org.calorith.calorith.metainfo.xml $<TARGET_FILE:calorith-combiners>
    ${CMAKE_BINARY_DIR}/desktop/calorith-combiners ${CMAKE_BINARY_DIR}/desktop/calorith-combiners.1.gz)
set(presence_checks "")
foreach(file ${CALORITH_BUILT_FILES})
  string(APPEND presence_checks "if(NOT EXISTS \"${file}\")\n  message(FATAL_ERROR \"${file} is not built: "
         "build the program first (cmake --build ${CMAKE_BINARY_DIR} --target calorith). Nothing was installed.\")\n"
         "endif()\n")
endforeach()
install(CODE "${presence_checks}")
install(TARGETS calorith RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cpack's, cmake --install --strip) drops the compilers'
# notes too, as Debian's own packaging does.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/calorith\"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(FILES ${CMAKE_SOURCE_DIR}/desktop/calorith.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/calorith.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
install(FILES ${CMAKE_BINARY_DIR}/desktop/calorith.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/desktop/org.calorith.calorith.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(TARGETS calorith-combiners LIBRARY DESTINATION ${CALORITH_COMBINERS_LIBDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/desktop/calorith-combiners DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/desktop/calorith-combiners.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CALORITH_COMBINERS_LIBDIR}/libcalorith-combiners.so\"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()")

# The install's own record of what it copied, for the uninstall target: CMake's
# install_manifest.txt is rewritten by every install, cpack's staging included,
# so it may name the package's files instead. A staged install (DESTDIR set, as
# cpack and packagers do) copies nothing onto this machine and is not recorded.
# CALORITH_INSTALL_RECORD names another record (the tests keep their own).
set(CALORITH_INSTALL_RECORD ${CMAKE_BINARY_DIR}/install_record.txt)
install(CODE "set(record \"${CALORITH_INSTALL_RECORD}\")
if(DEFINED ENV{CALORITH_INSTALL_RECORD})
  set(record \"\$ENV{CALORITH_INSTALL_RECORD}\")
endif()
if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/install_record.cmake\")
  calorith_record_install(\"\${record}\" \"\${CMAKE_INSTALL_MANIFEST_FILES}\")
endif()")
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -DRECORD=${CALORITH_INSTALL_RECORD} -P
                                    ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake VERBATIM)
