# The Windows installer, built with NSIS's makensis from resources/tremalux.nsi.in (included from
# the top-level CMakeLists.txt in the Windows build, once the program's target is defined):
#
#   windows_installer           the target that makes TREMALUX_INSTALLER, built with everything
#   TREMALUX_INSTALLER          the installer's path: tremalux-<version>-win64-setup.exe in the
#                               build folder
#   TREMALUX_INSTALLER_PROGRAM  the target whose .exe the installer packs as tremalux.exe
#   TREMALUX_INSTALLER_STANDIN  ON while that is the stand-in, which has no window

# The program the installer packs: the window's target `tremalux`. `tremalux_standin` (the
# program's command line, icon and version resource, without a window) packs in its place where
# the window does not build, and the window tests then skip with the reason.
set(TREMALUX_INSTALLER_PROGRAM tremalux)

if(TREMALUX_INSTALLER_PROGRAM STREQUAL "tremalux_standin")
  set(TREMALUX_INSTALLER_STANDIN ON)
  add_executable(tremalux_standin "${PROJECT_SOURCE_DIR}/resources/WindowsStandIn.cpp")
  target_compile_definitions(tremalux_standin PRIVATE TREMALUX_VERSION="${PROJECT_VERSION}")
  set_target_properties(tremalux_standin PROPERTIES OUTPUT_NAME tremalux
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/standin")
  tremalux_windows_resources(tremalux_standin "${PublisherNotice}")
else()
  set(TREMALUX_INSTALLER_STANDIN OFF)
endif()

find_program(MAKENSIS makensis REQUIRED)
# In the cache, where scripts/package reads it.
set(TREMALUX_INSTALLER "${CMAKE_BINARY_DIR}/tremalux-${PROJECT_VERSION}-win64-setup.exe" CACHE INTERNAL "")
# The program goes into the installer stripped, as the Debian package's does: the build's copy
# keeps its debugging information (RelWithDebInfo), which would make it several times its size.
set(TREMALUX_INSTALLER_PROGRAM_FILE "${CMAKE_BINARY_DIR}/installer/tremalux.exe")
add_custom_command(
  OUTPUT "${TREMALUX_INSTALLER_PROGRAM_FILE}"
  COMMAND "${CMAKE_STRIP}" --strip-all -o "${TREMALUX_INSTALLER_PROGRAM_FILE}"
          "$<TARGET_FILE:${TREMALUX_INSTALLER_PROGRAM}>"
  DEPENDS "${TREMALUX_INSTALLER_PROGRAM}"
  COMMENT "Stripping the program for the installer"
  VERBATIM)
set(TREMALUX_INSTALLER_FILE "${TREMALUX_INSTALLER}")
set(TREMALUX_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
# The publisher as the uninstall entry names it, the one the Debian package names as its vendor.
set(TREMALUX_PUBLISHER "TREMALUX team")
# In an NSIS string a dollar sign is doubled and a double quote is written $\".
string(REPLACE "$" "$$" notice "${PublisherNotice}")
string(REPLACE "\"" "$\\\"" TREMALUX_NSIS_NOTICE "${notice}")
set(script "${CMAKE_BINARY_DIR}/installer/tremalux.nsi")
configure_file("${PROJECT_SOURCE_DIR}/resources/tremalux.nsi.in" "${script}" @ONLY)
add_custom_command(
  OUTPUT "${TREMALUX_INSTALLER}"
  COMMAND "${MAKENSIS}" -V2 -INPUTCHARSET UTF8 "${script}"
  DEPENDS "${script}" "${TREMALUX_INSTALLER_PROGRAM_FILE}" "${TREMALUX_WINDOWS_ICON}" windows_icon
  COMMENT "Making the Windows installer"
  VERBATIM)
add_custom_target(windows_installer ALL DEPENDS "${TREMALUX_INSTALLER}")
