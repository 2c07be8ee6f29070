# The Windows build, cross-compiled on Debian with MinGW-w64 (cmake/mingw-w64-x86_64*.cmake):
# included from the top-level CMakeLists.txt in place of the Linux hardening flags.
#
# One self-contained 64-bit program: the C++ runtime, libgcc and winpthreads are linked in
# statically, so nothing but Windows' own DLLs has to lie beside the .exe. Hardened as Windows
# programs are: relocatable at a random base with 64-bit (high-entropy) addresses, and no code run
# from data pages (DEP). Control-flow guard needs both a compiler option (-mguard=cf) and a C
# runtime with a load configuration that names the guard tables; it is used where the toolchain
# has both, and the build says which.

if(TREMALUX_SANITIZE)
  message(FATAL_ERROR "TREMALUX_SANITIZE is for the Linux build: MinGW has no AddressSanitizer")
endif()
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  message(FATAL_ERROR "The Windows build is 64-bit only; use cmake/mingw-w64-x86_64.cmake")
endif()

add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
add_link_options(-static -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
# The stack protector's checks live in MinGW's libssp, which neither driver links by itself.
add_compile_options(-fstack-protector-strong)
link_libraries(ssp)

# The option alone is not enough: Debian 13's Clang takes -mguard=cf, but its MinGW-w64 runtime
# has no load configuration (_load_config_used), so the program would be marked as guarded while
# Windows finds no guard tables to check against. Both must be there.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -mguard=cf)
set(CMAKE_REQUIRED_LINK_OPTIONS -mguard=cf)
check_cxx_source_compiles([[
extern "C" const char _load_config_used;
int main() { return _load_config_used; }
]] TREMALUX_HAVE_CFGUARD)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(TREMALUX_HAVE_CFGUARD)
  add_compile_options(-mguard=cf)
  add_link_options(-mguard=cf)
  message(STATUS "Control-flow guard: on")
else()
  message(STATUS "Control-flow guard: not offered by ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} "
                 "and this MinGW-w64 runtime together")
endif()

if(TREMALUX_TESTS)
  # CTest runs every Windows program through Wine, each in a fresh copy of one prefix made per
  # build folder (the target wine_prefix, built with everything), which lives in the build folder.
  set(TREMALUX_WINE_ROOT "${CMAKE_BINARY_DIR}/wine")
  set(support "${PROJECT_SOURCE_DIR}/tests/support")
  set(CMAKE_CROSSCOMPILING_EMULATOR bash "${support}/wine-run.sh" "${TREMALUX_WINE_ROOT}")
  add_custom_command(
    OUTPUT "${TREMALUX_WINE_ROOT}/template/.ready"
    COMMAND bash "${support}/wine-prefix.sh" "${TREMALUX_WINE_ROOT}" "${support}/wine-fonts.reg"
    DEPENDS "${support}/wine-prefix.sh" "${support}/wine-env.sh" "${support}/wine-fonts.reg"
    COMMENT "Making the tests' Wine prefix"
    VERBATIM)
  add_custom_target(wine_prefix ALL DEPENDS "${TREMALUX_WINE_ROOT}/template/.ready")
endif()
