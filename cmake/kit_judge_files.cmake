# cmake -DKIND=checker|interactor|validator -DNAME=... -DSOURCE=... -DINCLUDE_ROOT=...
#   -DICPC=... -DTESTLIB=... [-DCMS=...] [-DVERSION=...] -DOUTPUT=... -P kit_judge_files.cmake
#
# One program of the kit as each judge takes it, in OUTPUT (its own folder):
#   domjudge/NAME.zip              checkers, interactors: a DOMjudge executable, `build` and `run`
#   package-legacy/                checkers, interactors: output_validators/NAME/, the same two files
#   package-2023-07/               checkers, interactors: output_validator/, the same two files
#   problemtools-2023-07/          checkers, interactors: output_validator/NAME/, the same two files
#   package/                       validators: input_validators/NAME/, the same two files
#   polygon/NAME.cpp               the source as one file, testlib's protocol defined at its top
#   dmoj/NAME.cpp, dmoj/init.yml   checkers, interactors: the same for DMOJ, and init.yml's lines for it
#   testlib/NAME-testlib           the testlib program, for judges that take a binary
#   cms/checker, cms/manager       checkers, interactors: the CMS program under the name CMS expects
# The package folders are merged into the package's top folder as they are.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/program_folder.cmake")

function(program_folder folder)
  icpc_program_of("${ICPC}" "${folder}" ${ARGN})
endfunction()

file(REMOVE_RECURSE "${OUTPUT}")

if(KIND STREQUAL "validator")
  # BAPCtools asks for the bounds a test reaches only of a validator whose
  # files hold the flag's name.
  program_folder("${OUTPUT}/package/input_validators/${NAME}"
    "# run --constraints_file PATH writes the bounds the input reaches to PATH, as BAPCtools asks.\n")
else()
  program_folder("${OUTPUT}/domjudge/zip")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "../${NAME}.zip" --format=zip --mtime=2000-01-01 build run
    WORKING_DIRECTORY "${OUTPUT}/domjudge/zip" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${OUTPUT}/domjudge/zip")
  program_folder("${OUTPUT}/package-legacy/output_validators/${NAME}")
  program_folder("${OUTPUT}/package-2023-07/output_validator")
  program_folder("${OUTPUT}/problemtools-2023-07/output_validator/${NAME}")
endif()

# The source with the kit inlined, and the definitions of a protocol's
# build above everything, so that a judge compiles it as it is.
function(one_source path protocol)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE=${SOURCE} "-DINCLUDE_ROOT=${INCLUDE_ROOT}" "-DVERSION=${VERSION}"
    -DOUTPUT=${path} -P "${CMAKE_CURRENT_LIST_DIR}/amalgamate.cmake" COMMAND_ERROR_IS_FATAL ANY)
  set(top "#define SPJ_PROTOCOL_${protocol}\n")
  if(KIND STREQUAL "validator")
    string(PREPEND top "#define SPJ_VALIDATOR\n")
  else()
    string(APPEND top "#define SPJ_CHECKER_NAME \"${NAME}\"\n")
  endif()
  if(KIND STREQUAL "interactor")
    string(PREPEND top "#define SPJ_INTERACTOR\n")
  endif()
  file(READ "${path}" text)
  file(WRITE "${path}" "${top}${text}")
endfunction()

one_source("${OUTPUT}/polygon/${NAME}.cpp" TESTLIB)

# DMOJ compiles a bridged checker or interactor from its source, of the
# coci type; init.yml names it.
if(NOT KIND STREQUAL "validator")
  one_source("${OUTPUT}/dmoj/${NAME}.cpp" DMOJ)
  if(KIND STREQUAL "checker")
    set(entry "checker:\n  name: bridged\n  args:\n    files: ${NAME}.cpp\n    lang: CPP17\n    type: coci\n")
  else()
    set(entry "unbuffered: true\ninteractive:\n  files: ${NAME}.cpp\n  lang: CPP17\n  type: coci\n")
  endif()
  file(WRITE "${OUTPUT}/dmoj/init.yml"
    "# The ${KIND}'s part of the problem's init.yml; ${NAME}.cpp goes beside it, in the problem's folder.\n${entry}")
endif()

copy_program("${TESTLIB}" "${OUTPUT}/testlib/${NAME}-testlib")
if(CMS AND KIND STREQUAL "checker")
  copy_program("${CMS}" "${OUTPUT}/cms/checker")
elseif(CMS AND KIND STREQUAL "interactor")
  copy_program("${CMS}" "${OUTPUT}/cms/manager")
endif()
