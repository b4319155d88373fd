# Chooses the C library that the static checker is linked against.
#
# musl makes the smallest and fastest-starting static binary and reads a long
# numeral without keeping it in memory; it is used through its GCC specs file
# (Debian's musl-tools). SPJ_LIBC=auto takes it when the specs file is there
# and the build is a static one with GCC, and otherwise falls back, loudly, to
# the system's C library. Sets SPJ_CHECKER_LIBC to "musl" or "system".
#
# With MinGW the choice is the reader of "%lf": "ucrt" (the default) links the
# Universal C Runtime, whose reader is correctly rounded and takes every form
# that glibc and musl take; "msvcrt" and "mingw" (MinGW's own stdio) are there
# to show how they differ. SPJ_CHECKER_LIBC is then the choice itself.

if(MINGW)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_crt.cmake)
else()
  set(SPJ_LIBC "auto" CACHE STRING "C library of the checker: auto, musl or system")
  set_property(CACHE SPJ_LIBC PROPERTY STRINGS auto musl system)

  find_file(SPJ_MUSL_SPECS musl-gcc.specs
    PATHS /usr/lib/${CMAKE_SYSTEM_PROCESSOR}-linux-musl /usr/lib/musl/lib /usr/local/musl/lib
    NO_DEFAULT_PATH)

  set(spj_musl_usable OFF)
  if(SPJ_MUSL_SPECS AND SPJ_STATIC AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(spj_musl_usable ON)
  endif()

  if(SPJ_LIBC STREQUAL "musl")
    if(NOT spj_musl_usable)
      message(FATAL_ERROR "SPJ_LIBC=musl needs GCC, SPJ_STATIC=ON and musl-gcc.specs (Debian: apt-get install musl-tools)")
    endif()
    set(SPJ_CHECKER_LIBC musl)
  elseif(SPJ_LIBC STREQUAL "system")
    set(SPJ_CHECKER_LIBC system)
  elseif(SPJ_LIBC STREQUAL "auto")
    if(spj_musl_usable)
      set(SPJ_CHECKER_LIBC musl)
    else()
      set(SPJ_CHECKER_LIBC system)
      if(SPJ_STATIC)
        message(WARNING "musl was not found (musl-gcc.specs; Debian: apt-get install musl-tools), "
          "or the compiler is not GCC: SPJ is linked statically against the system C library "
          "instead, which is larger, starts more slowly and holds a long numeral in memory.")
      endif()
    endif()
  else()
    message(FATAL_ERROR "SPJ_LIBC must be auto, musl or system, not '${SPJ_LIBC}'")
  endif()

  if(SPJ_CHECKER_LIBC STREQUAL "musl")
    message(STATUS "SPJ: linked statically against musl (${SPJ_MUSL_SPECS})")
  elseif(SPJ_STATIC)
    message(STATUS "SPJ: linked statically against the system C library")
  else()
    message(STATUS "SPJ: linked dynamically against the system C library")
  endif()
endif()

# spj_program(TARGET SOURCE LIBC): a program built against LIBC (a value of
# SPJ_CHECKER_LIBC) in the way the checker is.
function(spj_program target source libc)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/${source})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  spj_warnings(${target})
  if(SPJ_GNU_LIKE)
    # Nothing of the C++ runtime is used: no exceptions, no RTTI, no new.
    target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti)
  endif()
  if(SPJ_STATIC)
    target_link_options(${target} PRIVATE -static)
  endif()
  # The C library, for --version: glibc says so in its headers.
  if(NOT libc STREQUAL "system")
    target_compile_definitions(${target} PRIVATE "SPJ_C_LIBRARY=\"${libc}\"")
  endif()
  if(libc STREQUAL "musl")
    target_compile_options(${target} PRIVATE -specs=${SPJ_MUSL_SPECS} -nostdinc++)
    # Start-up is mostly the kernel mapping the image and faulting its pages
    # in. One read-execute segment instead of separate read-only and
    # executable ones, and no page-aligned RELRO region (only a dynamic
    # linker would ever protect it), leave fewer mappings and pages to touch.
    target_link_options(${target} PRIVATE -specs=${SPJ_MUSL_SPECS}
      -Wl,-z,noseparate-code -Wl,-z,norelro)
    # What a short run touches, put together (the script says how); each
    # function in a section of its own, for the script to place.
    set(layout ${PROJECT_SOURCE_DIR}/cmake/startup_layout.ld)
    target_compile_options(${target} PRIVATE -ffunction-sections)
    target_link_options(${target} PRIVATE -Wl,-T,${layout})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${layout})
  endif()
  if(libc MATCHES "^(ucrt|msvcrt|mingw)$")
    target_compile_options(${target} PRIVATE ${SPJ_WINDOWS_CRT_OPTIONS})
    target_link_options(${target} PRIVATE ${SPJ_WINDOWS_CRT_OPTIONS})
  endif()
  if(SPJ_SOFTWARE_EXTENDED)
    target_compile_definitions(${target} PRIVATE SPJ_SOFTWARE_EXTENDED)
  endif()
  if(SPJ_PORTABLE_SCAN)
    target_compile_definitions(${target} PRIVATE SPJ_PORTABLE_SCAN)
  endif()
endfunction()

# Kept in the cache so that scripts can tell which C library a build used.
set(SPJ_CHECKER_LIBC ${SPJ_CHECKER_LIBC} CACHE INTERNAL "C library the checker is linked against")
