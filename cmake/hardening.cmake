# The hardening a distribution gives its programs, in the optimised builds
# for ELF systems (not under the fuzzers' sanitizers): checked string and
# memory functions (which need the optimiser), stack protection, a
# position-independent executable and a read-only relocation table bound
# at start-up.
include(CheckPIESupported)
if(NOT WIN32 AND NOT TORNELLE_FUZZ)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>
                      $<${optimised}:-fstack-protector-strong>)
  add_link_options($<${optimised}:LINKER:-z,relro,-z,now>)
endif()
