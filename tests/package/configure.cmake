# What a configuration of the project says of its optional parts and of debian/changelog, each
# case on a copy of the program's sources with one thing changed:
#   - the tests and benchmarks are left out where their packages are missing, with the package to
#     install, and the program still configures;
#   - asked for with ON while missing, they stop the configuration, naming the package, and so
#     does a package that only the tests' helpers need (Xlib's headers);
#   - a changelog whose latest entry names another version or another day than CMakeLists.txt
#     stops it, so the package built by dpkg cannot name another release than the program.
# A package that find_package cannot find is played with CMAKE_DISABLE_FIND_PACKAGE_<name>.
#
#   cmake -DSOURCE=<project> -DSCRATCH=<scratch folder> -P configure.cmake
set(failed 0)
set(copy "${SCRATCH}/source")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${copy}")
file(COPY "${SOURCE}/CMakeLists.txt" "${SOURCE}/LICENSE" DESTINATION "${copy}")
foreach(folder cmake core session platform decorations ui resources tools debian tests bench)
  file(COPY "${SOURCE}/${folder}" DESTINATION "${copy}")
endforeach()
file(READ "${SOURCE}/debian/changelog" changelog)

# configure(<case> <expected result: pass or fail> <text the output must hold> [cmake arguments])
function(configure case expected text)
  set(build "${SCRATCH}/build")
  file(REMOVE_RECURSE "${build}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${copy}" -B "${build}" ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}${err}" "${text}" at)
  if((expected STREQUAL "pass") AND NOT result EQUAL 0)
    message(SEND_ERROR "${case}: the configuration failed (${result}):\n${err}")
  elseif((expected STREQUAL "fail") AND result EQUAL 0)
    message(SEND_ERROR "${case}: the configuration passed, expected it to stop")
  elseif(at LESS 0)
    message(SEND_ERROR "${case}: the output lacks \"${text}\":\n${out}${err}")
  endif()
endfunction()

set(no_gtest -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
set(no_benchmark -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
configure("tests left out by default" pass
  "Leaving out the tests: GTest not found (install libgtest-dev" ${no_gtest} ${no_benchmark})
configure("benchmarks left out by default" pass
  "Leaving out the benchmarks: benchmark not found (install libbenchmark-dev" ${no_gtest} ${no_benchmark})
configure("tests asked for" fail "TREMALUX_TESTS=ON needs GTest: install libgtest-dev"
  -DTREMALUX_TESTS=ON ${no_gtest} ${no_benchmark})
configure("benchmarks asked for" fail "TREMALUX_BENCH=ON needs benchmark: install libbenchmark-dev"
  -DTREMALUX_TESTS=OFF -DTREMALUX_BENCH=ON ${no_benchmark})
configure("tests without Xlib's headers" fail "install libx11-dev"
  -DTREMALUX_TESTS=ON ${no_benchmark} -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON)

string(REGEX REPLACE "^tremalux \\(([^)]*)\\)" "tremalux (9.9.9)" other_version "${changelog}")
file(WRITE "${copy}/debian/changelog" "${other_version}")
configure("changelog of another version" fail "debian/changelog's latest entry is 'tremalux (9.9.9)"
  -DTREMALUX_TESTS=OFF -DTREMALUX_BENCH=OFF)
string(REGEX REPLACE "  [A-Z][a-z][a-z], [^\n]*" "  Mon, 01 Jan 2024 00:00:00 +0000" other_day "${changelog}")
file(WRITE "${copy}/debian/changelog" "${other_day}")
configure("changelog of another day" fail "debian/changelog's latest entry is dated"
  -DTREMALUX_TESTS=OFF -DTREMALUX_BENCH=OFF)
file(REMOVE_RECURSE "${SCRATCH}")
