function(tornelle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion)
  # GCC 12 reports a false -Wrestrict inside std::u16string's operator+ at
  # -O2 and above (GCC bug 105329); it would stop every optimised build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(TORNELLE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The GUI-free libraries must never see a Qt header: put a poisoned folder
# first on their include path whose QtCore/QtWidgets/Q* headers fail to
# compile, and never link Qt into them.
set(TORNELLE_NO_QT_DIR ${CMAKE_BINARY_DIR}/no-qt-include)
file(MAKE_DIRECTORY ${TORNELLE_NO_QT_DIR})
foreach(h QtCore QtGui QtWidgets QObject QString QWidget QApplication QtTest QList QVariant QByteArray)
  file(WRITE ${TORNELLE_NO_QT_DIR}/${h}
       "#error \"Qt must not be included below src/ui\"\n")
endforeach()

function(tornelle_forbid_qt target)
  target_include_directories(${target} BEFORE PRIVATE ${TORNELLE_NO_QT_DIR})
  target_compile_definitions(${target} PRIVATE TORNELLE_NO_QT)
endfunction()
