# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix
# thread model, which std::thread and std::mutex need):
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DTORNELLE_QT_PREFIX="$(scripts/windows-qt)" \
#         -DTORNELLE_CRYPTO_PREFIX="$(scripts/windows-crypto)"
# (or -DTORNELLE_BUILD_UI=OFF for the GUI-free half alone). Programs are
# linked statically so that they run without MinGW's DLLs on the path; the
# Qt DLLs they load need those DLLs beside them. Wine runs them here
# (scripts/test-windows).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

# Qt for Windows (scripts/windows-qt), libsodium and zxcvbn
# (scripts/windows-crypto) are looked for beside MinGW's own.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix} ${TORNELLE_QT_PREFIX} ${TORNELLE_CRYPTO_PREFIX})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TORNELLE_QT_PREFIX TORNELLE_CRYPTO_PREFIX)
if(TORNELLE_QT_PREFIX)
  list(APPEND CMAKE_PREFIX_PATH ${TORNELLE_QT_PREFIX})
  # moc, rcc and uic are the host's, of the same version.
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(TORNELLE_WINE NAMES wine wine64)
if(TORNELLE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TORNELLE_WINE})
endif()
