# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# threads flavour, for std::thread), as scripts/windows.sh does.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(POMSTALKA_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${POMSTALKA_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${POMSTALKA_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${POMSTALKA_MINGW_HOST}-windres)
# The libraries built for Windows (build-win/deps/prefix) are found there too.
set(CMAKE_FIND_ROOT_PATH /usr/${POMSTALKA_MINGW_HOST} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
