# pomstalka.exe's resources on Windows: its icon (the game's own, the sizes
# of packaging/icons/ and the window's 32 pixels) and its version
# information, compiled in by windres.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(POMSTALKA_ICON_PNGS
    ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor/256x256/apps/cz.example.pomstalka.png
    ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor/128x128/apps/cz.example.pomstalka.png
    ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor/64x64/apps/cz.example.pomstalka.png
    ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor/48x48/apps/cz.example.pomstalka.png
    ${CMAKE_SOURCE_DIR}/assets/pictures/icon.png)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/pomstalka.ico
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/ico.py ${CMAKE_BINARY_DIR}/pomstalka.ico ${POMSTALKA_ICON_PNGS}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ico.py ${POMSTALKA_ICON_PNGS}
  COMMENT "Packing the game's icon")
configure_file(${CMAKE_CURRENT_LIST_DIR}/pomstalka.rc.in ${CMAKE_BINARY_DIR}/pomstalka.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/pomstalka.rc PROPERTIES OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/pomstalka.ico)
target_sources(pomstalka PRIVATE ${CMAKE_BINARY_DIR}/pomstalka.rc)
# A program of the desktop, with no console window of its own.
set_target_properties(pomstalka PROPERTIES WIN32_EXECUTABLE ON)
