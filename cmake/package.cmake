# The Debian package that scripts/package builds (cpack -G DEB).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tornelle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TORNELLE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "makes up sign-up data and keeps one record per site")
# The summary is the synopsis line; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tornelle is a small desktop program with a Japanese interface for people who
sign up to many web sites: it makes up IDs, passwords, names, birthdays,
addresses and phone numbers, and keeps one record per site.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The program goes in stripped, as a distribution ships it.
set(CPACK_STRIP_FILES ON)
# The libraries it links come from dpkg-shlibdeps; the SVG icon engine, the
# Japanese font and Qt's own translations are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-noto-cjk | fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
