# Installing the game (cmake --install BUILD [--prefix P], DESTDIR honoured) and
# its Debian package (cpack -G DEB). Only the game is installed, not the tools
# and tests. The game finds its data as ../share/pomstalka from bin/, so the
# two folders are fixed relative to the prefix.

set(POMSTALKA_ID cz.example.pomstalka)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(packaged ${CMAKE_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS pomstalka RUNTIME DESTINATION bin)
# Every page of the global offset table read-only once the game has started,
# as Debian builds its packages.
target_link_options(pomstalka PRIVATE -Wl,-z,relro,-z,now)
# The whole data folder the build makes, whatever it holds, but the scripts
# that made some of it.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION share/pomstalka PATTERN "*.sh" EXCLUDE)

install(FILES ${packaging}/${POMSTALKA_ID}.desktop DESTINATION share/applications)
install(FILES ${packaging}/${POMSTALKA_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${packaging}/icons/hicolor DESTINATION share/icons FILES_MATCHING PATTERN "*.png")
install(FILES ${CMAKE_SOURCE_DIR}/assets/pictures/icon.png
        DESTINATION share/icons/hicolor/32x32/apps RENAME ${POMSTALKA_ID}.png)
install(FILES ${CMAKE_SOURCE_DIR}/assets/src/pictures/icon.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${POMSTALKA_ID}.svg)

# The manual page with the version put in, and the changelog, compressed as
# Debian wants them (no name or time in the gzip header, so builds agree).
configure_file(${packaging}/pomstalka.6.in ${packaged}/pomstalka.6 @ONLY)
foreach(file pomstalka.6 changelog)
  if(file STREQUAL changelog)
    set(from ${packaging}/changelog)
  else()
    set(from ${packaged}/${file})
  endif()
  add_custom_command(OUTPUT ${packaged}/${file}.gz
                     COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" sh ${from} ${packaged}/${file}.gz
                     DEPENDS ${from} VERBATIM)
  list(APPEND compressed ${packaged}/${file}.gz)
endforeach()
add_custom_target(packaging_docs ALL DEPENDS ${compressed})
install(FILES ${packaged}/pomstalka.6.gz DESTINATION share/man/man6)
install(FILES ${packaged}/changelog.gz ${packaging}/copyright DESTINATION share/doc/pomstalka)

# The Debian package: pomstalka_VERSION_ARCH.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pomstalka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Sklepní studio <pomstalka@example.cz>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "crude and profane point-and-click revenge adventure")
# CPack puts the summary first and indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "You were fired after fifteen years, and your girlfriend left you for the
boss. Time for revenge: buy, steal and kill your way through a small town,
a pub, a shop and an army shop into the boss's villa. Played with the mouse
only; in Czech, as it was written, or in English, and most of it rude.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://pomstalka.example.cz/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font is found through fontconfig at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${packaging}/debian-games.cmake)
include(CPack)
