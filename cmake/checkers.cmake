# Where the kit's scripts are, for the judge files that the functions below
# make: beside this file, in the project and where it is installed.
set_property(GLOBAL PROPERTY SPJ_KIT_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}")

# One program of the kit: TARGET from SOURCE, written as OUTPUT_NAME into
# FOLDER, with the definitions that follow. Linked statically where the
# system allows (and, in this project, unless SPJ_STATIC is OFF), so that a
# judge can drop it into a sandbox.
function(spj_kit_program target source folder output_name)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE SPJ::kit)
  target_compile_definitions(${target} PRIVATE ${ARGN})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder} OUTPUT_NAME ${output_name})
  if((CMAKE_SYSTEM_NAME STREQUAL "Linux" OR MINGW) AND (NOT DEFINED SPJ_STATIC OR SPJ_STATIC))
    target_link_options(${target} PRIVATE -static)
  endif()
  if(COMMAND spj_warnings)
    spj_warnings(${target})
  endif()
endfunction()

# The files each judge takes for one program of the kit (see
# kit_judge_files.cmake), made with the programs into
# SPJ_JUDGE_FILES_DIRECTORY/KIND-FOLDER/NAME (judges/kit/ of the build folder
# unless set), by the target TARGET-PREFIX-judge-files. Not for Windows
# builds, whose programs no judge here runs.
function(spj_kit_judge_files kind kind_folder name source target_prefix)
  if(WIN32)
    return()
  endif()
  set(root ${SPJ_JUDGE_FILES_DIRECTORY})
  if(NOT root)
    set(root ${CMAKE_BINARY_DIR}/judges/kit)
  endif()
  get_filename_component(source ${source} ABSOLUTE)
  get_property(scripts GLOBAL PROPERTY SPJ_KIT_SCRIPTS)
  get_property(include_root GLOBAL PROPERTY SPJ_KIT_INCLUDE_ROOT)
  set(output ${root}/${kind_folder}/${name})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target_prefix}-judge-files.stamp)
  set(cms "")
  set(programs ${target_prefix}-icpc ${target_prefix}-testlib)
  if(TARGET ${target_prefix}-cms)
    set(cms "$<TARGET_FILE:${target_prefix}-cms>")
    list(APPEND programs ${target_prefix}-cms)
  endif()
  file(GLOB_RECURSE kit_headers CONFIGURE_DEPENDS ${include_root}/*.h)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DKIND=${kind} -DNAME=${name} -DSOURCE=${source} -DINCLUDE_ROOT=${include_root}
      -DICPC=$<TARGET_FILE:${target_prefix}-icpc> -DTESTLIB=$<TARGET_FILE:${target_prefix}-testlib> -DCMS=${cms}
      "-DVERSION=${SPJ_VERSION_TEXT}" -DOUTPUT=${output} -P ${scripts}/kit_judge_files.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${programs} ${source} ${kit_headers} ${scripts}/kit_judge_files.cmake ${scripts}/program_folder.cmake
      ${scripts}/amalgamate.cmake
    VERBATIM)
  add_custom_target(${target_prefix}-judge-files ALL DEPENDS ${stamp})
  set_property(GLOBAL APPEND PROPERTY SPJ_KIT_JUDGE_FILES ${target_prefix}-judge-files)
endfunction()

# spj_add_checker(NAME SOURCE [SCORE_FILE score.txt [SCORE_POINTS P]]
# [VALIDATION_PASSES N]): one
# checker source, written against the checker kit, built into one program per
# judge's protocol: NAME-icpc (DOMjudge, Kattis), NAME-testlib (Polygon,
# Codeforces, testlib judges) and NAME-cms, in the folder
# SPJ_CHECKER_OUTPUT_DIRECTORY (checkers/ of the build folder unless set).
# SCORE_FILE is where NAME-icpc writes a partial score: score_multiplier.txt
# (the default: the share of the test case's score) or score.txt (the score
# in points, P for the whole test case, 1 unless given). VALIDATION_PASSES
# is the most passes of a multi-pass problem, as its problem.yaml's
# limits.validation_passes (2 unless given).

function(spj_add_checker name source)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SCORE_FILE;SCORE_POINTS;VALIDATION_PASSES" "")
  set(folder ${SPJ_CHECKER_OUTPUT_DIRECTORY})
  if(NOT folder)
    set(folder ${CMAKE_BINARY_DIR}/checkers)
  endif()
  foreach(protocol icpc testlib cms)
    string(TOUPPER ${protocol} upper)
    set(definitions SPJ_PROTOCOL_${upper} "SPJ_CHECKER_NAME=\"${name}\"")
    if(protocol STREQUAL "icpc" AND arg_SCORE_FILE)
      list(APPEND definitions "SPJ_ICPC_SCORE_FILE=\"${arg_SCORE_FILE}\"")
    endif()
    if(protocol STREQUAL "icpc" AND arg_SCORE_POINTS)
      list(APPEND definitions "SPJ_ICPC_SCORE_POINTS=\"${arg_SCORE_POINTS}\"")
    endif()
    if(protocol STREQUAL "icpc" AND arg_VALIDATION_PASSES)
      list(APPEND definitions "SPJ_VALIDATION_PASSES=${arg_VALIDATION_PASSES}")
    endif()
    spj_kit_program(${name}-${protocol} ${source} ${folder} ${name}-${protocol} ${definitions})
  endforeach()
  spj_kit_judge_files(checker checkers ${name} ${source} ${name})
endfunction()

# spj_add_validator(NAME SOURCE): one input validator, written against the
# kit (void validate(spj::validator &)), built into NAME-icpc (DOMjudge,
# Kattis: exit 42 valid, 43 invalid) and NAME-testlib (Polygon and testlib
# judges: exit 0 valid, 3 invalid), in SPJ_VALIDATOR_OUTPUT_DIRECTORY
# (validators/ of the build folder unless set). The targets are
# validator-NAME-icpc and validator-NAME-testlib, so that a checker and a
# validator may share a name.
function(spj_add_validator name source)
  set(folder ${SPJ_VALIDATOR_OUTPUT_DIRECTORY})
  if(NOT folder)
    set(folder ${CMAKE_BINARY_DIR}/validators)
  endif()
  foreach(protocol icpc testlib)
    string(TOUPPER ${protocol} upper)
    spj_kit_program(validator-${name}-${protocol} ${source} ${folder} ${name}-${protocol} SPJ_VALIDATOR
      SPJ_PROTOCOL_${upper})
  endforeach()
  spj_kit_judge_files(validator validators ${name} ${source} validator-${name})
endfunction()

# spj_add_interactor(NAME SOURCE): one interactor, written as a checker is
# (c.send() writes a line to the team), built into NAME-icpc (DOMjudge,
# Kattis: interactive output validator), NAME-testlib (testlib interactor)
# and, where CMS runs (not Windows), NAME-cms (Communication manager), in
# SPJ_INTERACTOR_OUTPUT_DIRECTORY (interactors/ of the build folder unless
# set). The targets are interactor-NAME-<protocol>.
function(spj_add_interactor name source)
  set(folder ${SPJ_INTERACTOR_OUTPUT_DIRECTORY})
  if(NOT folder)
    set(folder ${CMAKE_BINARY_DIR}/interactors)
  endif()
  set(protocols icpc testlib)
  if(NOT WIN32)
    list(APPEND protocols cms)
  endif()
  foreach(protocol ${protocols})
    string(TOUPPER ${protocol} upper)
    spj_kit_program(interactor-${name}-${protocol} ${source} ${folder} ${name}-${protocol} SPJ_INTERACTOR
      SPJ_PROTOCOL_${upper} "SPJ_CHECKER_NAME=\"${name}\"")
  endforeach()
  spj_kit_judge_files(interactor interactors ${name} ${source} interactor-${name})
endfunction()
