# Install rules and the Debian package.
#
# Included last from the top-level CMakeLists.txt, when every target exists. `cmake --install`
# lays the program out the way a desktop expects it:
#   bin/tremalux
#   share/applications/tremalux.desktop
#   share/icons/hicolor/<N>x<N>/apps/tremalux.png   (N = 16, 24, 32, 48, 64: see resources/)
#   share/icons/hicolor/scalable/apps/tremalux.svg
# and `cpack -G DEB` wraps the same tree, under /usr, into tremalux_<version>_<arch>.deb.
#
# Installing and packing take the tree as it is built; neither builds every target first, so
# `cmake --build <build> --target tremalux` is all a package needs, and the package test can
# run CPack beside other tests without a build racing them.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(GNUInstallDirs)

set(TREMALUX_RESOURCES "${PROJECT_SOURCE_DIR}/resources")
install(TARGETS tremalux RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# A stripped install (CPack's, or `cmake --install --strip`) also drops the sections that only
# name the compilers and tools that made the file, as Debian's own packaging does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tremalux\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES "${TREMALUX_RESOURCES}/tremalux.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size IN LISTS TREMALUX_ICON_SIZES)
  install(FILES "${TREMALUX_ICON_PNG_${size}}" RENAME tremalux.png
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${TREMALUX_RESOURCES}/tremalux.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tremalux)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "TREMALUX team")
set(CPACK_PACKAGE_CONTACT "TREMALUX team <${PublisherMail}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small desktop lottery-number picker")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "TREMALUX is one small always-on-top window: set the highest number of the
lottery and how many numbers make one pick, and every press of CHOOSE adds
a ticket of distinct random numbers, in ascending order if wanted, to its
text area. It keeps no files and no settings.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${PublisherHost}/index.htm")
# dpkg-shlibdeps names the packages of the libraries the program links (the Qt 6 libraries,
# libc, libstdc++). What it cannot see: Qt loads its X11 platform plugin at run time, the
# fonts are only asked for by family name, and WEB hands its address to xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-dejavu-core, fonts-liberation, fonts-comic-neue, xdg-utils")
include(CPack)
