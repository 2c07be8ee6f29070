# The Windows program's resources, made from the same drawings as the Linux icons (included from
# resources/CMakeLists.txt in the Windows build):
#
#   windows_icon                the target that makes tremalux.ico: 16, 24, 48 and 256 pixels
#                               drawn from the SVG, 32 pixels from the 16-colour XPM, the 256 one
#                               kept as PNG inside the .ico as Windows' large icons are
#   tremalux_windows_resources(<target> <notice>)
#                               compiles the icon, a version resource and the manifest into
#                               <target> with windres: file and product version from the project
#                               version, product name "TREMALUX", and <notice> (a publisher notice)
#                               as its copyright line
set(sizes 16 24 32 48 256)
set(xpm "${CMAKE_CURRENT_SOURCE_DIR}/tremalux.xpm")
set(svg "${CMAKE_CURRENT_SOURCE_DIR}/tremalux.svg")
set(out "${CMAKE_CURRENT_BINARY_DIR}/icons")
set(TREMALUX_WINDOWS_ICON "${CMAKE_CURRENT_BINARY_DIR}/tremalux.ico" CACHE INTERNAL "")
set(TREMALUX_WINDOWS_RESOURCES "${CMAKE_CURRENT_SOURCE_DIR}" CACHE INTERNAL "")

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
# ImageMagick reads the XPM: 7's magick, or 6's convert under its own name.
find_program(IMAGEMAGICK NAMES magick convert-im6.q16 convert REQUIRED)

set(pngs)
set(icotool_args)
foreach(size IN LISTS sizes)
  set(png "${out}/tremalux-${size}.png")
  if(size EQUAL 32)
    add_custom_command(
      OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${out}"
      COMMAND "${IMAGEMAGICK}" "${xpm}" "PNG32:${png}"
      DEPENDS "${xpm}"
      COMMENT "Converting the 32x32 application icon to PNG"
      VERBATIM)
  else()
    add_custom_command(
      OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${out}"
      COMMAND "${RSVG_CONVERT}" --width ${size} --height ${size} --keep-aspect-ratio --output "${png}" "${svg}"
      DEPENDS "${svg}"
      COMMENT "Drawing the application icon at ${size}x${size}"
      VERBATIM)
  endif()
  list(APPEND pngs "${png}")
  if(size EQUAL 256)
    list(APPEND icotool_args "--raw=${png}")
  else()
    list(APPEND icotool_args "${png}")
  endif()
endforeach()
add_custom_command(
  OUTPUT "${TREMALUX_WINDOWS_ICON}"
  COMMAND "${ICOTOOL}" --create --output "${TREMALUX_WINDOWS_ICON}" ${icotool_args}
  DEPENDS ${pngs}
  COMMENT "Making the Windows icon"
  VERBATIM)
add_custom_target(windows_icon DEPENDS "${TREMALUX_WINDOWS_ICON}")

function(tremalux_windows_resources target notice)
  set(TREMALUX_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(TREMALUX_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  # A resource script's string doubles its quotes and its backslashes.
  string(REPLACE "\\" "\\\\" escaped "${notice}")
  string(REPLACE "\"" "\"\"" TREMALUX_RC_NOTICE "${escaped}")
  set(TREMALUX_RC_ICON "${TREMALUX_WINDOWS_ICON}")
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources")
  set(TREMALUX_RC_MANIFEST "${dir}/tremalux.manifest")
  configure_file("${TREMALUX_WINDOWS_RESOURCES}/tremalux.manifest.in" "${TREMALUX_RC_MANIFEST}" @ONLY)
  configure_file("${TREMALUX_WINDOWS_RESOURCES}/tremalux.rc.in" "${dir}/tremalux.rc" @ONLY)
  target_sources(${target} PRIVATE "${dir}/tremalux.rc")
  set_source_files_properties("${dir}/tremalux.rc" TARGET_DIRECTORY ${target} PROPERTIES
    OBJECT_DEPENDS "${TREMALUX_WINDOWS_ICON};${TREMALUX_RC_MANIFEST}")
  add_dependencies(${target} windows_icon)
endfunction()
