# cmake -DSOURCE_DIR=... -DICPC=... -DCOMPARE=... -DCMS=... -DCOMPARE_TESTLIB=... -DCOMPARE_CMS=...
#   -DCOMPARE_FLAGS=... -DVERSION=... -DOUTPUT=... -P judge_packages.cmake
#
# The checker as each judge takes it, in OUTPUT:
#   domjudge/spj-icpc.zip                 a compare executable: `build`, and `run`, which is SPJ-icpc
#   kattis/output_validators/spj/         the same two files as the legacy package format's validator
#   kattis/output_validator/              the same for format 2023-07 and later
#   domjudge/spj-compare.zip              SPJ-compare, the exact default validator, as a compare executable
#   kattis-compare/output_validators/compare/  SPJ-compare as a legacy package's validator
#   kattis-compare/output_validator/      the same for format 2023-07 and later
#   polygon/check.cpp                     SPJ-testlib as one source file
#   polygon/compare.cpp                   SPJ-compare-testlib as one source file, with COMPARE_FLAGS
#   kit/spj_checker.h                     the checker kit as one header (the kit-header target)
#   cms/checker                           SPJ-cms under the name CMS expects
#   testlib-compare/SPJ-compare-testlib   the exact comparison for testlib judges that take a binary
#   cms-compare/checker                   SPJ-compare-cms under the name CMS expects
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/program_folder.cmake")

function(icpc_program folder)
  icpc_program_of("${ICPC}" "${folder}")
endfunction()

# Everything but kit/, which the kit-header target writes.
file(GLOB previous LIST_DIRECTORIES true "${OUTPUT}/*")
list(FILTER previous EXCLUDE REGEX "/kit$")
if(previous)
  file(REMOVE_RECURSE ${previous})
endif()

icpc_program("${OUTPUT}/domjudge/zip")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf ../spj-icpc.zip --format=zip --mtime=2000-01-01 build run
  WORKING_DIRECTORY "${OUTPUT}/domjudge/zip" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${OUTPUT}/domjudge/zip")

icpc_program("${OUTPUT}/kattis/output_validators/spj")
icpc_program("${OUTPUT}/kattis/output_validator")

icpc_program_of("${COMPARE}" "${OUTPUT}/domjudge/compare-zip")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf ../spj-compare.zip --format=zip --mtime=2000-01-01 build run
  WORKING_DIRECTORY "${OUTPUT}/domjudge/compare-zip" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${OUTPUT}/domjudge/compare-zip")
icpc_program_of("${COMPARE}" "${OUTPUT}/kattis-compare/output_validators/compare")
icpc_program_of("${COMPARE}" "${OUTPUT}/kattis-compare/output_validator")

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE=${SOURCE_DIR}/src/judges/SPJ-testlib.cpp "-DINCLUDE_ROOT=${SOURCE_DIR}/src;${SOURCE_DIR}/include"
  "-DVERSION=${VERSION}" -DOUTPUT=${OUTPUT}/polygon/check.cpp -P "${SOURCE_DIR}/cmake/amalgamate.cmake"
  COMMAND_ERROR_IS_FATAL ANY)

# The exact comparison as one source, holding the flags this build fixed on
# the line that a setter edits.
set(compare_source "${OUTPUT}/polygon/compare.cpp")
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE=${SOURCE_DIR}/src/judges/SPJ-compare-testlib.cpp
  "-DINCLUDE_ROOT=${SOURCE_DIR}/src;${SOURCE_DIR}/include" "-DVERSION=${VERSION}" -DOUTPUT=${compare_source}
  -P "${SOURCE_DIR}/cmake/amalgamate.cmake" COMMAND_ERROR_IS_FATAL ANY)
file(READ "${compare_source}" text)
set(flags_line_pattern "#define SPJ_COMPARE_FLAGS \"[^\"\n]*\" // <- the flags")
string(REGEX MATCH "${flags_line_pattern}" flags_line "${text}")
if(NOT flags_line)
  message(FATAL_ERROR "SPJ-compare-testlib.cpp has no line for its flags")
endif()
string(REPLACE "${flags_line}" "#define SPJ_COMPARE_FLAGS \"${COMPARE_FLAGS}\" // <- the flags" text "${text}")
file(WRITE "${compare_source}" "${text}")

copy_program("${CMS}" "${OUTPUT}/cms/checker")

copy_program("${COMPARE_TESTLIB}" "${OUTPUT}/testlib-compare/SPJ-compare-testlib")
copy_program("${COMPARE_CMS}" "${OUTPUT}/cms-compare/checker")
