# Install rules and the Debian package.
#
# Included last from the top-level CMakeLists.txt, when every target exists. `cmake --install`
# lays the program out the way a desktop and a distribution expect it:
#   bin/tremalux
#   share/applications/tremalux.desktop
#   share/icons/hicolor/<N>x<N>/apps/tremalux.png   (N = 16, 24, 32, 48, 64: see resources/)
#   share/icons/hicolor/scalable/apps/tremalux.svg
#   share/metainfo/example.tremalux.tremalux.metainfo.xml   (AppStream: the software centres' listing)
#   share/man/man1/tremalux.1.gz
#   share/doc/tremalux/copyright                  (debian/copyright, machine-readable)
#   share/doc/tremalux/changelog.gz               (debian/changelog; the package is native)
# and `cpack -G DEB` wraps the same tree, under /usr, into tremalux_<version>_<arch>.deb.
#
# The version and release date (top-level CMakeLists.txt) are written into the manual page and the
# metainfo release here, and debian/changelog's latest entry must name the same, so none of them
# can name another release.
#
# Installing and packing take the tree as it is built; neither builds every target first, so
# `cmake --build <build> --target tremalux` is all a package needs, and the package test can
# run CPack beside other tests without a build racing them.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(GNUInstallDirs)

set(TREMALUX_RESOURCES "${PROJECT_SOURCE_DIR}/resources")
set(TREMALUX_GENERATED "${PROJECT_BINARY_DIR}/package")
set(TREMALUX_METAINFO example.tremalux.tremalux.metainfo.xml)
set(TREMALUX_MAINTAINER "TREMALUX team <${PublisherMail}>")
set(TREMALUX_HOMEPAGE "http://${PublisherHost}/index.htm")

# --- the release date in the forms the files want ------------------------------------------------
if(NOT TREMALUX_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "TREMALUX_RELEASE_DATE '${TREMALUX_RELEASE_DATE}' is not YYYY-MM-DD")
endif()
set(year "${CMAKE_MATCH_1}")
set(month "${CMAKE_MATCH_2}")
set(day "${CMAKE_MATCH_3}")
# No leading zero: math() and the changelog's date both want the plain number.
string(REGEX REPLACE "^0" "" month "${month}")
string(REGEX REPLACE "^0" "" day "${day}")
# A Debian changelog dates its entry as RFC 5322 does, weekday first. Sakamoto's rule gives the
# weekday of a Gregorian date (0 = Sunday) without asking the build machine's `date`.
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR m "${month} - 1")
list(GET month_offsets ${m} offset)
# January and February count with the year before, as if the year began in March.
set(y ${year})
if(month LESS 3)
  math(EXPR y "${year} - 1")
endif()
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
list(GET weekday_names ${weekday} weekday_name)
list(GET month_names ${m} month_name)
set(TREMALUX_RELEASE_DATE_RFC5322 "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000")

# --- the copyright holder, from LICENSE (for the AppStream listing) -------------------------------
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n")
  message(FATAL_ERROR "LICENSE has no 'Copyright (c) ...' line")
endif()
set(TREMALUX_COPYRIGHT_HOLDER "${CMAKE_MATCH_1}")

# --- the copyright file and the changelog, from debian/ ------------------------------------------
# The source package's debian/copyright and debian/changelog are the one copy of each; a CMake
# install lays the same two files out as debhelper does in the package (the changelog compressed).
# The changelog's latest entry must name this release, so that the package built by dpkg and the
# program's --version cannot disagree.
set(TREMALUX_DEBIAN "${PROJECT_SOURCE_DIR}/debian")
file(STRINGS "${TREMALUX_DEBIAN}/changelog" changelog_heads REGEX "^tremalux \\(")
file(STRINGS "${TREMALUX_DEBIAN}/changelog" changelog_trailers REGEX "^ -- ")
list(GET changelog_heads 0 changelog_head)
list(GET changelog_trailers 0 changelog_trailer)
if(NOT changelog_head MATCHES "^tremalux \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog's latest entry is '${changelog_head}', not version ${PROJECT_VERSION}")
endif()
string(FIND "${changelog_trailer}" "  ${TREMALUX_RELEASE_DATE_RFC5322}" date_at REVERSE)
string(LENGTH "${changelog_trailer}" trailer_length)
string(LENGTH "  ${TREMALUX_RELEASE_DATE_RFC5322}" date_length)
math(EXPR date_end "${date_at} + ${date_length}")
if(date_at LESS 0 OR NOT date_end EQUAL trailer_length)
  message(FATAL_ERROR "debian/changelog's latest entry is dated '${changelog_trailer}', not "
                      "'${TREMALUX_RELEASE_DATE_RFC5322}' (the release date)")
endif()
configure_file("${TREMALUX_DEBIAN}/changelog" "${TREMALUX_GENERATED}/changelog" COPYONLY)

# --- the files made from templates -----------------------------------------------------------------
configure_file("${TREMALUX_RESOURCES}/tremalux.1.in" "${TREMALUX_GENERATED}/tremalux.1" @ONLY)
configure_file("${TREMALUX_RESOURCES}/${TREMALUX_METAINFO}.in" "${TREMALUX_GENERATED}/${TREMALUX_METAINFO}"
               @ONLY)

# Debian wants the manual page and the changelog compressed, at gzip's best and without the time
# stamp, so that two builds of one source give the same package.
set(compressed)
foreach(name changelog tremalux.1)
  set(gz "${TREMALUX_GENERATED}/${name}.gz")
  add_custom_command(
    OUTPUT "${gz}"
    COMMAND gzip -9 --no-name --force --keep "${TREMALUX_GENERATED}/${name}"
    DEPENDS "${TREMALUX_GENERATED}/${name}"
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND compressed "${gz}")
endforeach()
add_custom_target(tremalux_package_docs ALL DEPENDS ${compressed})
# Building just the program must leave an installable tree behind.
add_dependencies(tremalux tremalux_package_docs)

# --- install ---------------------------------------------------------------------------------------
# Folders are made 0755 whatever the umask of the one who installs or packs: Debian 13 gives its
# users umask 0002, and a package built there would otherwise hold group-writable folders. CPack
# takes the same for the folders it makes itself. Files have fixed modes already: install() gives
# 0644, and 0755 to the program.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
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
install(FILES "${TREMALUX_GENERATED}/${TREMALUX_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${TREMALUX_GENERATED}/tremalux.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
# The source package leaves these two to debhelper (debian/rules turns this off).
option(TREMALUX_INSTALL_DOCS "Install the copyright file and the changelog under share/doc/tremalux" ON)
if(TREMALUX_INSTALL_DOCS)
  install(FILES "${TREMALUX_DEBIAN}/copyright" "${TREMALUX_GENERATED}/changelog.gz"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tremalux")
endif()

# --- the Debian package ----------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tremalux)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "TREMALUX team")
set(CPACK_PACKAGE_CONTACT "${TREMALUX_MAINTAINER}")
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
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TREMALUX_HOMEPAGE}")
# dpkg-shlibdeps names the packages of the libraries the program links (the Qt 6 libraries,
# libc, libstdc++). What it cannot see: Qt loads its X11 platform plugin at run time, the
# fonts are only asked for by family name, and WEB hands its address to xdg-open. Liberation's
# narrow faces left fonts-liberation at 1:1.07.6 for a package of their own (Debian 13 on); the
# older fonts-liberation of Debian 12 still holds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-dejavu-core, fonts-liberation, \
fonts-liberation-sans-narrow | fonts-liberation (<< 1:1.07.6), fonts-comic-neue, xdg-utils")
include(CPack)
