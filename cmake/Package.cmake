# The Debian package: `cpack -G DEB` in the build folder packs what `cmake --install` installs,
# under /usr, with the binaries stripped. Its dependencies are what dpkg-shlibdeps finds the
# binaries need, and the Japanese font that the game's windows write in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ringshift)
set(CPACK_PACKAGE_VENDOR "霧紋制作室")
set(CPACK_PACKAGE_CONTACT "霧紋制作室 <kirimon@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of pushing rows and columns round a 5x5 board")
# Debian shows the description in 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "\
霧紋（きりもん） is a single-player puzzle game with a Japanese interface.
A 5 x 5 board shows a goal pattern of closed eyes; the same number of
open-eyed pieces lies scrambled on it. Push whole rows and columns around
the board, with wrap-around, until every piece rests on a goal cell. Each
stage keeps its fewest-push record and the name of whoever set it.")
# The install rules write below $DESTDIR and the prefix, so the package installs into a staging
# folder as $DESTDIR with its own prefix, which the rules see.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
# CPack gives a package maintainer scripts that run ldconfig when it holds a shared library in
# /usr/lib or in a folder right below it. The game's libraries are private to its program folder,
# which ldconfig never reads, and which lies deeper (lib/games/ringshift), so the package has no
# maintainer scripts at all.
#
# The same commit packs into the same bytes wherever and whenever it is built: CPack writes every
# member with root as owner, in sorted order, without gzip's time stamps and with the time
# SOURCE_DATE_EPOCH names, which PackageTime.cmake sets, as cpack starts, to the time of the last
# commit, unless the packager has set it.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake)
set(CPACK_RINGSHIFT_SOURCE_DIR ${CMAKE_SOURCE_DIR})
include(CPack)
