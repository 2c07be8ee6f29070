# The hardening of a build outside dpkg-buildpackage: the flags that this Debian release's
# dpkg-buildflags gives its own packages with hardening=+all, so that the program is hardened as
# the source package's is (which takes them from dpkg-buildflags itself; debian/rules turns
# TREMALUX_HARDEN off). They are what hardening=+all adds over hardening=-all: Debian 12's are
# fortify, the stack protector, format checks, relro and bindnow; Debian 13 adds stack clash
# protection and control-flow protection. Where dpkg-buildflags is missing, Debian 12's set is
# written out here. A position-independent program is the compiler's default on Debian and asked
# for below in any case.
set(hardening_compile -fstack-protector-strong -Wformat -Werror=format-security)
set(hardening_defines _FORTIFY_SOURCE=2)
set(hardening_link -Wl,-z,relro -Wl,-z,now)

find_program(TREMALUX_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(TREMALUX_DPKG_BUILDFLAGS)
if(TREMALUX_DPKG_BUILDFLAGS)
  # The flags of <variable> that hardening=+all adds; a user's DEB_*_APPEND and the like are in
  # both readings and so drop out.
  function(tremalux_hardening_flags variable out)
    foreach(features +all -all)
      execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env "DEB_BUILD_MAINT_OPTIONS=hardening=${features}"
                "${TREMALUX_DPKG_BUILDFLAGS}" --get ${variable}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result ERROR_QUIET)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR "${TREMALUX_DPKG_BUILDFLAGS} --get ${variable} failed (${result})")
      endif()
      separate_arguments(flags_${features} UNIX_COMMAND "${flags}")
    endforeach()
    set(added ${flags_+all})
    if(flags_-all)
      list(REMOVE_ITEM added ${flags_-all})
    endif()
    set(${out} ${added} PARENT_SCOPE)
  endfunction()
  tremalux_hardening_flags(CXXFLAGS hardening_compile)
  tremalux_hardening_flags(LDFLAGS hardening_link)
  tremalux_hardening_flags(CPPFLAGS preprocessor)
  set(hardening_defines)
  foreach(flag IN LISTS preprocessor)
    if(flag MATCHES "^-D(.+)$")
      list(APPEND hardening_defines "${CMAKE_MATCH_1}")
    else()
      list(APPEND hardening_compile "${flag}")
    endif()
  endforeach()
endif()

add_compile_options(${hardening_compile})
# Fortify works through the optimizer; an unoptimized build would only warn that it is off.
foreach(define IN LISTS hardening_defines)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:${define}>)
endforeach()
add_link_options(${hardening_link})
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
string(JOIN " " hardening_said ${hardening_compile} ${hardening_defines} ${hardening_link})
message(STATUS "Hardening: ${hardening_said}")
