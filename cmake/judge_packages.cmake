# cmake -DSOURCE_DIR=... -DICPC=... -DCMS=... -DOUTPUT=... -P judge_packages.cmake
#
# The checker as each judge takes it, in OUTPUT:
#   domjudge/spj-icpc.zip                 a compare executable: `run` is SPJ-icpc
#   kattis/output_validators/spj/         the legacy package format's validator
#   kattis/output_validator/              the same for format 2023-07 and later
#   polygon/check.cpp                     SPJ-testlib as one source file
#   cms/checker                           SPJ-cms under the name CMS expects
cmake_minimum_required(VERSION 3.25)

set(executable OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

function(copy_program from to)
  get_filename_component(folder "${to}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${from}" "${to}")
  file(CHMOD "${to}" PERMISSIONS ${executable})
endfunction()

# A problem package's validator folder: the static SPJ-icpc and a `run` script
# that starts it, as the format's build-and-run convention has it.
function(icpc_validator folder)
  copy_program("${ICPC}" "${folder}/SPJ-icpc")
  file(WRITE "${folder}/run" "#!/bin/sh\n# Starts the static output validator beside this script.\nexec \"$(dirname \"$0\")/SPJ-icpc\" \"$@\"\n")
  file(CHMOD "${folder}/run" PERMISSIONS ${executable})
endfunction()

file(REMOVE_RECURSE "${OUTPUT}")

copy_program("${ICPC}" "${OUTPUT}/domjudge/zip/run")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf ../spj-icpc.zip --format=zip --mtime=2000-01-01 run
  WORKING_DIRECTORY "${OUTPUT}/domjudge/zip" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${OUTPUT}/domjudge/zip")

icpc_validator("${OUTPUT}/kattis/output_validators/spj")
icpc_validator("${OUTPUT}/kattis/output_validator")

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE=${SOURCE_DIR}/src/SPJ-testlib.cpp
  -DOUTPUT=${OUTPUT}/polygon/check.cpp -P "${SOURCE_DIR}/cmake/amalgamate.cmake" COMMAND_ERROR_IS_FATAL ANY)

copy_program("${CMS}" "${OUTPUT}/cms/checker")
