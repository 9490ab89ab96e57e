# The portable folder of the Windows program, as `cmake --install <build>
# --prefix <folder> --strip` makes it: tornelle.exe with only the Qt DLLs,
# Qt plugins and MinGW runtime DLLs that it loads, Qt's Japanese
# translation, and the texts for the user (README.txt, the Japanese guide,
# the licences), with Windows' line ends. scripts/package-windows zips this folder; any other
# Windows package is made from it too.
install(TARGETS tornelle RUNTIME DESTINATION .)
if(CMAKE_HOST_UNIX)
  install(CODE "
  execute_process(
    COMMAND \"${CMAKE_SOURCE_DIR}/scripts/lib/windows-runtime\" \"${TORNELLE_QT_WINDOWS_PREFIX}\"
            \"\${CMAKE_INSTALL_PREFIX}/tornelle.exe\" \"\${CMAKE_INSTALL_PREFIX}\" ${TORNELLE_WINDOWS_PLUGINS}
    COMMAND_ERROR_IS_FATAL ANY)
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE dlls \"\${CMAKE_INSTALL_PREFIX}/*.dll\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \${dlls} COMMAND_ERROR_IS_FATAL ANY)
  endif()")
endif()

# Qt's own dialogs speak Japanese like the rest of the program (the host's
# translation, of the same Qt version); qt.conf makes the folder Qt's prefix,
# so translations\ is found beside the program.
install(FILES ${QT_HOST_PATH}/share/qt6/translations/qtbase_ja.qm DESTINATION translations)
set(windows_texts ${CMAKE_BINARY_DIR}/windows-texts)
file(WRITE ${windows_texts}/qt.conf "[Paths]\r\nPrefix = .\r\n")
configure_file(${CMAKE_SOURCE_DIR}/data/windows/README.txt.in ${windows_texts}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${windows_texts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
# The user guide, as a text file Notepad opens.
configure_file(${CMAKE_SOURCE_DIR}/docs/ja/guide.md ${windows_texts}/guide-ja.txt @ONLY
               NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/data/windows/Qt.txt.in ${windows_texts}/licenses/Qt.txt @ONLY
               NEWLINE_STYLE CRLF)
# libsodium's and zxcvbn's notices: both are linked into tornelle.exe.
foreach(library libsodium zxcvbn)
  configure_file(${TORNELLE_CRYPTO_PREFIX}/licenses/${library}.txt
                 ${windows_texts}/licenses/${library}.txt @ONLY NEWLINE_STYLE CRLF)
endforeach()
foreach(licence LGPL-3 GPL-3)
  configure_file(/usr/share/common-licenses/${licence} ${windows_texts}/licenses/${licence}.txt
                 @ONLY NEWLINE_STYLE CRLF)
endforeach()
install(FILES ${windows_texts}/qt.conf ${windows_texts}/README.txt ${windows_texts}/LICENSE.txt
              ${windows_texts}/guide-ja.txt DESTINATION .)
install(DIRECTORY ${windows_texts}/licenses DESTINATION .)
