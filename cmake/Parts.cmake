# Which optional parts a build has: the tests and the benchmarks.
#
# A plain `cmake -S . -B build` must configure with the program's own build packages alone, as a
# distribution's build machine has them, so each part is AUTO by default: on where its packages
# are installed, left out with a line naming them where they are not. ON asks for the part and
# stops the configuration, with the packages to install, when they are missing; OFF leaves it out.
#   TREMALUX_TESTS   the suite (CTest): GoogleTest (libgtest-dev)
#   TREMALUX_BENCH   the benchmarks: Google Benchmark (libbenchmark-dev)
# The resolved ON or OFF is set as a normal variable of the same name, so `if(TREMALUX_TESTS)`
# reads the outcome everywhere below, while the cache keeps AUTO and asks again at the next
# configure: installing the packages is enough to get the part.
#
#   tremalux_optional_part(<variable> <description> <find-package name> <Debian packages>)
macro(tremalux_optional_part variable description package debian)
  set(${variable} AUTO CACHE STRING "Build ${description}: ON, OFF or AUTO (where ${debian} is installed)")
  set_property(CACHE ${variable} PROPERTY STRINGS AUTO ON OFF)
  string(TOUPPER "${${variable}}" tremalux_part_choice)
  if(tremalux_part_choice STREQUAL "AUTO")
    find_package(${package} QUIET)
    if(${package}_FOUND)
      set(${variable} ON)
    else()
      set(${variable} OFF)
      message(STATUS "Leaving out ${description}: ${package} not found (install ${debian}, or run scripts/deps.sh test)")
    endif()
  elseif(${variable})
    find_package(${package} QUIET)
    if(NOT ${package}_FOUND)
      message(FATAL_ERROR "${variable}=ON needs ${package}: install ${debian} (scripts/deps.sh test installs "
                          "everything the tests and benchmarks need)")
    endif()
    set(${variable} ON)
  else()
    set(${variable} OFF)
  endif()
  unset(tremalux_part_choice)
endmacro()
