# A Windows program built here starts only with its Qt DLLs, the Qt plugins
# it loads and MinGW's runtime DLLs beside it: they are put there after each
# link (scripts/lib/windows-runtime), so the programs run under Wine from
# the build tree as they do from the zip.
get_filename_component(TORNELLE_QT_WINDOWS_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)

# Cross builds only: a build on Windows itself has windeployqt.
function(tornelle_windows_runtime target)
  if(NOT CMAKE_HOST_UNIX)
    return()
  endif()
  add_custom_command(
    TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/lib/windows-runtime ${TORNELLE_QT_WINDOWS_PREFIX}
            $<TARGET_FILE:${target}> $<TARGET_FILE_DIR:${target}> ${ARGN}
    VERBATIM)
endfunction()
