# The Debian package (cpack -G DEB) and the .tar.gz of the static programs
# (cpack -G TGZ), both named by version and architecture. scripts/package.sh
# makes them.

set(SPJ_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/spj)
find_program(SPJ_GZIP gzip)
# Debian's documentation is compressed, without a time stamp.
function(spj_install_compressed source destination)
  get_filename_component(name ${source} NAME)
  if(SPJ_GZIP)
    execute_process(COMMAND ${SPJ_GZIP} -9n -c ${source} OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${name}.gz DESTINATION ${destination} ${ARGN})
  else()
    install(FILES ${source} DESTINATION ${destination} ${ARGN})
  endif()
endfunction()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)

# A manual page for each program, with the project's version.
set(SPJ_MAN_PROGRAMS SPJ ${SPJ_COMPANIONS})
if(TARGET SPJ-answers)
  list(APPEND SPJ_MAN_PROGRAMS SPJ-answers)
endif()
foreach(program ${SPJ_MAN_PROGRAMS})
  configure_file(man/${program}.1.in ${CMAKE_BINARY_DIR}/man/${program}.1 @ONLY)
  spj_install_compressed(${CMAKE_BINARY_DIR}/man/${program}.1 ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES packaging/copyright DESTINATION ${SPJ_DOC_DIR})
spj_install_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog ${SPJ_DOC_DIR})
install(FILES README.md DESTINATION ${SPJ_DOC_DIR})
install(DIRECTORY docs/ DESTINATION ${SPJ_DOC_DIR}/docs)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME spj)

# The judges' ready-made files, where the judge-packages target made them:
# programs for this architecture among them, so under lib/. The files of the
# kit's examples stay in the build: they are examples, not programs to
# install.
install(DIRECTORY ${CMAKE_BINARY_DIR}/judges/ DESTINATION ${CMAKE_INSTALL_LIBDIR}/spj/judges
  USE_SOURCE_PERMISSIONS OPTIONAL REGEX "/kit/(checkers|interactors|validators)$" EXCLUDE)

set(CPACK_PACKAGE_NAME spj)
set(CPACK_PACKAGE_VENDOR "the SPJ developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exact answer checkers for programming contests")
set(CPACK_PACKAGE_DESCRIPTION "Checkers that judge contestants' numbers exactly: a special judge for one
200-value problem with adapters for DOMjudge, Kattis, testlib judges and CMS;
the problem package format's default output validator decided on the
numerals as written, in the ICPC, testlib and CMS protocols; SPJ-answers,
which checks a package's answer files against its flags; and a header-only
kit for exact custom checkers.")
# Whoever builds the package maintains it: as Debian's own tools take it,
# from DEBFULLNAME and DEBEMAIL, else git's user.name and user.email, else
# the author of the commit the sources are, else the login and host name of
# the build.
function(spj_default_maintainer result)
  set(name "$ENV{DEBFULLNAME}")
  set(mail "$ENV{DEBEMAIL}")
  set(git git -C ${PROJECT_SOURCE_DIR})
  if(NOT name OR NOT mail)
    execute_process(COMMAND ${git} config user.name OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${git} config user.email OUTPUT_VARIABLE mail OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
  endif()
  if(NOT name OR NOT mail)
    execute_process(COMMAND ${git} log -1 --format=%an OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
    execute_process(COMMAND ${git} log -1 --format=%ae OUTPUT_VARIABLE mail OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
  endif()
  if(NOT name OR NOT mail)
    execute_process(COMMAND id -un OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    cmake_host_system_information(RESULT host QUERY FQDN)
    set(mail "${name}@${host}")
  endif()
  set(${result} "${name} <${mail}>" PARENT_SCOPE)
endfunction()
spj_default_maintainer(SPJ_DEFAULT_MAINTAINER)
set(SPJ_PACKAGE_MAINTAINER "${SPJ_DEFAULT_MAINTAINER}" CACHE STRING
  "The Debian package's maintainer, as \"Name <address>\" (default: DEBFULLNAME and DEBEMAIL, git's user, the commit's author, or login@host)")
set(CPACK_PACKAGE_CONTACT "${SPJ_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SPJ_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
set(CPACK_PACKAGE_FILE_NAME spj-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
# The programs among the judges' files are copies, which only the package
# strips.
set(CPACK_SPJ_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/strip_judges.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack_options.cmake)
include(CPack)
