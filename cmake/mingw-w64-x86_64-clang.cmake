# Cross-compiles for 64-bit Windows with Debian's Clang and LLD over the MinGW-w64 GCC's runtime
# (the same headers, libstdc++ and CRT as cmake/mingw-w64-x86_64.cmake), so that the Windows
# program does not lean on one compiler.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TREMALUX_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${TREMALUX_MINGW_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${TREMALUX_MINGW_TRIPLE})
set(CMAKE_RC_COMPILER ${TREMALUX_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${TREMALUX_MINGW_TRIPLE}-ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${TREMALUX_MINGW_TRIPLE}-ranlib CACHE FILEPATH "Ranlib")

# Debian's Clang does not look for the C++ library where Debian's MinGW GCC keeps it, so it is
# named here: the newest posix-threads GCC's headers and libraries.
file(GLOB gcc_dirs LIST_DIRECTORIES true /usr/lib/gcc/${TREMALUX_MINGW_TRIPLE}/*-posix)
if(NOT gcc_dirs)
  message(FATAL_ERROR "No MinGW-w64 GCC (posix threads) under /usr/lib/gcc/${TREMALUX_MINGW_TRIPLE}: "
                      "scripts/deps.sh windows installs it")
endif()
list(SORT gcc_dirs COMPARE NATURAL ORDER DESCENDING)
list(GET gcc_dirs 0 gcc_dir)
set(cxx_include ${gcc_dir}/include/c++)
string(JOIN " " TREMALUX_CLANG_CXX_FLAGS -nostdinc++ -isystem ${cxx_include}
       -isystem ${cxx_include}/${TREMALUX_MINGW_TRIPLE} -isystem ${cxx_include}/backward)
set(CMAKE_CXX_FLAGS_INIT "${TREMALUX_CLANG_CXX_FLAGS}")
# The posix-threads libstdc++ calls winpthreads, which GCC's driver links by itself and Clang's
# only when asked (-pthread); the compile flags above reach the link line too, where they are
# not used.
set(link_flags "-fuse-ld=lld -L${gcc_dir} -pthread -Wno-unused-command-line-argument")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link_flags}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${link_flags}")

set(CMAKE_FIND_ROOT_PATH /usr/${TREMALUX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
