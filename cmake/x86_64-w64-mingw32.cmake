# Cross build for 64-bit Windows with Debian's g++-mingw-w64-x86-64; the
# programs run here under wine. The C library is chosen by SPJ_LIBC (see
# libc.cmake): by default the Universal C Runtime, whose "%lf" is correctly
# rounded, rather than MinGW's own stdio or msvcrt, which are not.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
