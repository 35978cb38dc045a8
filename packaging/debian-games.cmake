# Run by CPack on the package's files before it packs them (the package
# only, not cmake --install): Debian keeps games in /usr/games, so the game
# moves there, and /usr/bin keeps a link to it so that "pomstalka" is found on
# every PATH (root's has no /usr/games). The game follows the link to its own
# place and finds its data as ../share/pomstalka from there all the same.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/pomstalka" "${usr}/games/pomstalka")
file(CREATE_LINK ../games/pomstalka "${usr}/bin/pomstalka" SYMBOLIC)
