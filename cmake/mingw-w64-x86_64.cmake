# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 GCC, the posix-threads flavour
# (g++-mingw-w64-x86-64-posix): std::thread and std::mutex need it, the win32 flavour lacks them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TREMALUX_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TREMALUX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TREMALUX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TREMALUX_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${TREMALUX_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${TREMALUX_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")

# Libraries and headers come from the MinGW tree only; programs (rsvg-convert, icotool, bash) from
# the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TREMALUX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
