# The two plain C libraries behind the encryption of the records: libsodium
# (key derivation and authenticated encryption) and zxcvbn (how strong a
# passphrase is). On Linux, Debian's libsodium-dev and libzxcvbn-dev; for
# Windows, static builds for MinGW-w64 (scripts/windows-crypto) whose prefix
# the toolchain adds to its root path. Each becomes an imported target that
# core links.
function(tornelle_crypto_library target header library package)
  string(MAKE_C_IDENTIFIER ${target} var)
  find_path(${var}_INCLUDE_DIR ${header})
  find_library(${var}_LIBRARY ${library})
  if(NOT ${var}_INCLUDE_DIR OR NOT ${var}_LIBRARY)
    message(FATAL_ERROR "${header} or the ${library} library not found: install ${package}"
                        " (on Windows, build it with scripts/windows-crypto)")
  endif()
  add_library(${target} UNKNOWN IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${${var}_LIBRARY}
                                             INTERFACE_INCLUDE_DIRECTORIES ${${var}_INCLUDE_DIR})
endfunction()

tornelle_crypto_library(Tornelle::sodium sodium.h sodium libsodium-dev)
tornelle_crypto_library(Tornelle::zxcvbn zxcvbn.h zxcvbn libzxcvbn-dev)
if(WIN32)
  # The static library: without this its header declares DLL imports.
  set_property(TARGET Tornelle::sodium APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS SODIUM_STATIC)
endif()
