# The C runtime of a MinGW build, and with it the reader of "%lf". Included by
# libc.cmake; sets SPJ_CHECKER_LIBC and SPJ_WINDOWS_CRT_OPTIONS (compile and
# link options of every program).

set(SPJ_LIBC "auto" CACHE STRING "C runtime of the checker on Windows: auto (the UCRT), ucrt, msvcrt or mingw")
set_property(CACHE SPJ_LIBC PROPERTY STRINGS auto ucrt msvcrt mingw)
if(SPJ_LIBC STREQUAL "auto")
  set(SPJ_CHECKER_LIBC ucrt)
elseif(SPJ_LIBC MATCHES "^(ucrt|msvcrt|mingw)$")
  set(SPJ_CHECKER_LIBC ${SPJ_LIBC})
else()
  message(FATAL_ERROR "SPJ_LIBC must be auto, ucrt, msvcrt or mingw on Windows, not '${SPJ_LIBC}'")
endif()

# MSYS2's UCRT64 compilers link the UCRT already; Debian's link msvcrt, and
# get the UCRT through a copy of their specs that names it instead.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <stdio.h>
#ifndef _UCRT
#error the default C runtime is msvcrt
#endif
int main() { return 0; }" SPJ_MINGW_DEFAULT_UCRT)

set(SPJ_WINDOWS_CRT_OPTIONS)
if(SPJ_CHECKER_LIBC STREQUAL "mingw")
  # MinGW's own printf and scanf, the default of its C++ compiler.
  list(APPEND SPJ_WINDOWS_CRT_OPTIONS -D__USE_MINGW_ANSI_STDIO=1)
else()
  list(APPEND SPJ_WINDOWS_CRT_OPTIONS -D__USE_MINGW_ANSI_STDIO=0)
endif()
if(SPJ_CHECKER_LIBC STREQUAL "ucrt" AND NOT SPJ_MINGW_DEFAULT_UCRT)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpspecs OUTPUT_VARIABLE spj_specs RESULT_VARIABLE spj_failed)
  if(spj_failed OR NOT spj_specs MATCHES "-lmsvcrt")
    message(FATAL_ERROR "cannot make ${CMAKE_CXX_COMPILER} link the UCRT: its specs do not name -lmsvcrt")
  endif()
  string(REPLACE "-lmsvcrt" "-lucrt" spj_specs "${spj_specs}")
  file(WRITE ${CMAKE_BINARY_DIR}/ucrt.specs "${spj_specs}")
  list(APPEND SPJ_WINDOWS_CRT_OPTIONS -specs=${CMAKE_BINARY_DIR}/ucrt.specs -D_UCRT)
elseif(SPJ_CHECKER_LIBC STREQUAL "msvcrt" AND SPJ_MINGW_DEFAULT_UCRT)
  message(FATAL_ERROR "SPJ_LIBC=msvcrt needs a MinGW toolchain that links msvcrt; this one links the UCRT")
endif()

if(SPJ_CHECKER_LIBC STREQUAL "ucrt")
  message(STATUS "SPJ: reads numerals with the Universal C Runtime")
elseif(SPJ_CHECKER_LIBC STREQUAL "msvcrt")
  message(WARNING "SPJ_LIBC=msvcrt: msvcrt's \"%lf\" reads a hexadecimal numeral (0x1.8p1) as 0 and "
    "leaves the rest unread, so every hexadecimal value gets WA; its decimal reader is correctly "
    "rounded in the reader conformance suite. Use the default, the UCRT.")
else()
  message(WARNING "SPJ_LIBC=mingw: MinGW's own \"%lf\" rounds a decimal numeral to 64 bits and then to 53, "
    "so a numeral within about 2^-64 (relative) of the midpoint between two doubles may be read as the "
    "wrong neighbour, and at the bound of tolerance get the other verdict; it is also slow on long "
    "numerals. Use the default, the UCRT.")
endif()
