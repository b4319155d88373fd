# The program folder of the ICPC package format and DOMjudge, for the
# scripts that make the judges' files: exactly an executable `build` that
# does nothing and `run`, the static program itself. Tools find a program
# by its `build` script, and an import may make only `build` and `run`
# executable, so nothing else may be needed.

set(executable OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

function(copy_program from to)
  get_filename_component(folder "${to}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${from}" "${to}")
  file(CHMOD "${to}" PERMISSIONS ${executable})
endfunction()

# icpc_program_of(PROGRAM FOLDER [NOTE]): NOTE is a comment line more in the
# build script.
function(icpc_program_of program folder)
  copy_program("${program}" "${folder}/run")
  file(WRITE "${folder}/build" "#!/bin/sh\n# run is a static executable: nothing to build.\n${ARGN}exit 0\n")
  file(CHMOD "${folder}/build" PERMISSIONS ${executable})
endfunction()
