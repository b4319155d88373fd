#!/usr/bin/env bash
# judge_packages_test.sh JUDGES-FOLDER EXAMPLES-FOLDER CXX [kit]
#
# Unpacks each judge's ready-made checker (the judge-packages target) and calls
# it as that judge does, on the bundled examples: DOMjudge's zip through
# unzip, the problem package's validator folders through their build and run,
# Polygon's source compiled on its own, CMS's checker under its name. The
# ICPC program folders must hold exactly an executable `build` and `run`, and
# `run` must be the static validator, so that a tool finds them by their
# build script and an import that makes only those two files executable
# leaves them working. $SPJ_LAUNCHER, when set, runs the programs (an
# emulator, for another architecture's build). With `kit`, the kit's
# examples' files in JUDGES-FOLDER/kit are taken the same way.
set -u
judges=$1 examples=$2 cxx=$3 kit=${4:-}
source "$(dirname "$0")/shell_checks.sh"

launch() {
  if [ -n "${SPJ_LAUNCHER:-}" ]; then "$SPJ_LAUNCHER" "$@"; else "$@"; fi
}

touch "$work/input.in"
answer=$examples/accepted.txt

# validator LABEL PROGRAM FIRST-LINE [ARGUMENTS...]: an ICPC output validator,
# with these arguments, on both examples against the reference answers: the
# accepted one leaves no feedback, the rejected one a jury's message that
# starts with FIRST-LINE, the team's message and the picture.
validator() {
  local label=$1 program=$2 first=$3 name status
  shift 3
  for name in accepted rejected; do
    rm -rf "$work/feedback" && mkdir "$work/feedback"
    launch "$program" "$work/input.in" "$answer" "$work/feedback/" "$@" <"$examples/$name.txt"
    status=$?
    if [ $name = accepted ]; then
      expect "$label on $name.txt: exit status" 42 $status
      expect "$label on $name.txt: no feedback" "" "$(ls "$work/feedback")"
    else
      expect "$label on $name.txt: exit status" 43 $status
      expect "$label on $name.txt: judgemessage.txt" "$first" \
        "$(head -c ${#first} "$work/feedback/judgemessage.txt" 2>/dev/null)"
      expect "$label on $name.txt: teammessage.txt" "Wrong answer: a value is out of tolerance." \
        "$(cat "$work/feedback/teammessage.txt" 2>/dev/null)"
      expect "$label on $name.txt: judgeimage.svg" yes \
        "$([ -s "$work/feedback/judgeimage.svg" ] && echo yes || echo no)"
    fi
  done
}
spj_icpc() {  # LABEL PROGRAM
  validator "$1" "$2" "WA at value 4 of 200 (position 3)"
}
spj_compare() {  # LABEL PROGRAM: the exact default validator with a float tolerance
  validator "$1" "$2" "WA at token 4: the team's value is out of tolerance" float_tolerance 1e-6
}

# program_folder LABEL FOLDER CHECK: exactly `build` and `run`, both
# executable, `run` a static executable; then, as a judge takes it, the
# folder copied with every file's mode reset but those two made executable,
# `build` run in the copy, and `run` judging as CHECK (spj_icpc or
# spj_compare) expects.
program_folder() {
  local label=$1 folder=$2 check=$3 copy=$work/copy
  expect "$label holds exactly build and run" "build run" "$(cd "$folder" && echo *)"
  expect "$label: build and run are executable" yes \
    "$([ -x "$folder/build" ] && [ -x "$folder/run" ] && echo yes || echo no)"
  expect "$label: run is an executable file, not a script" ELF "$(head -c 4 "$folder/run" | tail -c 3)"
  expect "$label: run needs no dynamic loader" "" "$(readelf -l "$folder/run" 2>&1 | grep -i interpreter)"
  rm -rf "$copy" && cp -R "$folder" "$copy"
  chmod 0644 "$copy"/*
  chmod 0755 "$copy/build" "$copy/run"
  (cd "$copy" && ./build)
  expect "$label: build succeeds" 0 $?
  $check "$label's run, after an import" "$copy/run"
  rm -rf "$copy"
}

mkdir "$work/domjudge"
unzip -q "$judges/domjudge/spj-icpc.zip" -d "$work/domjudge"
program_folder "the DOMjudge zip" "$work/domjudge" spj_icpc
spj_icpc "domjudge/spj-icpc.zip's run" "$work/domjudge/run"

for folder in output_validators/spj output_validator; do
  program_folder "kattis/$folder" "$judges/kattis/$folder" spj_icpc
done

rm -rf "$work/domjudge-compare" && mkdir "$work/domjudge-compare"
unzip -q "$judges/domjudge/spj-compare.zip" -d "$work/domjudge-compare"
program_folder "the DOMjudge compare zip" "$work/domjudge-compare" spj_compare
for folder in output_validators/compare output_validator; do
  program_folder "kattis-compare/$folder" "$judges/kattis-compare/$folder" spj_compare
done

# problem_package LABEL VALIDATOR-FOLDER FORMAT-LINE [JUDGES-SUBFOLDER
# [ARGUMENTS...]]: a problem package laid out as the README says; the answer
# files hold the 200 reference answers, and each passes the validator, with
# the package's validator arguments, as team output, as verifyproblem checks.
problem_package() {
  local package=$work/package answer_file status from=${4:-kattis}
  rm -rf "$package"
  mkdir -p "$package/data/sample" "$package/data/secret" "$package/$(dirname "$2")"
  printf '%s\n' "$3" >"$package/problem.yaml"
  cp -R "$judges/$from/$2" "$package/$2"
  for answer_file in data/sample/1 data/secret/1 data/secret/2; do
    : >"$package/$answer_file.in"
    cp "$answer" "$package/$answer_file.ans"
  done
  (cd "$package/$2" && ./build)
  for answer_file in "$package"/data/*/*.ans; do
    rm -rf "$work/feedback" && mkdir "$work/feedback"
    launch "$package/$2/run" "${answer_file%.ans}.in" "$answer_file" "$work/feedback/" "${@:5}" <"$answer_file"
    status=$?
    expect "$1: ${answer_file#"$package"/} as team output" 42 $status
  done
}
problem_package "legacy package" output_validators/spj "validation: custom"
problem_package "2023-07 package" output_validator "problem_format_version: 2023-07-draft"
problem_package "legacy package, exact default validator" output_validators/compare \
  "validation: custom"$'\n'"validator_flags: float_tolerance 1e-6" kattis-compare float_tolerance 1e-6
problem_package "2023-07 package, exact default validator" output_validator \
  "problem_format_version: 2023-07-draft" kattis-compare float_tolerance 1e-6

if "$cxx" -std=c++17 -O2 -o "$work/check" "$judges/polygon/check.cpp"; then
  for case in accepted:0:ok rejected:1:wrong; do
    IFS=: read -r name status words <<<"$case"
    message=$("$work/check" "$work/input.in" "$examples/$name.txt" "$answer" 2>&1 >/dev/null)
    expect "polygon/check.cpp on $name.txt: exit status" "$status" $?
    expect "polygon/check.cpp on $name.txt: message" "$words" "${message%% *}"
  done
else
  expect "polygon/check.cpp compiles on its own" yes no
fi

for case in accepted:1.0 rejected:0.0; do
  IFS=: read -r name outcome <<<"$case"
  expect "cms/checker on $name.txt" "$outcome" "$(launch "$judges/cms/checker" "$work/input.in" "$answer" "$examples/$name.txt" 2>/dev/null)"
done

# The exact comparison for testlib and CMS, by the flags the build fixed
# (float_tolerance 1e-6 unless it was built otherwise): each example against
# itself is accepted, the accepted one against the rejected one is not. The
# one-file source holds the same flags, on its marked line, and judges alike.
flags=$(launch "$judges/testlib-compare/SPJ-compare-testlib" --flags)
expect "polygon/compare.cpp: the flags line" "#define SPJ_COMPARE_FLAGS \"$flags\" // <- the flags" \
  "$(head -n 40 "$judges/polygon/compare.cpp" | grep '// <- the flags$')"
compare_built=no
"$cxx" -std=c++17 -O2 -o "$work/compare" "$judges/polygon/compare.cpp" && compare_built=yes
expect "polygon/compare.cpp compiles on its own" yes $compare_built
[ $compare_built = no ] || expect "polygon/compare.cpp: --flags" "$flags" "$("$work/compare" --flags)"
for case in accepted:accepted:0:1.0 accepted:rejected:1:0.0; do
  IFS=: read -r ours theirs status outcome <<<"$case"
  launch "$judges/testlib-compare/SPJ-compare-testlib" "$work/input.in" "$examples/$theirs.txt" \
    "$examples/$ours.txt" 2>/dev/null
  expect "testlib-compare/SPJ-compare-testlib on $theirs.txt: exit status" "$status" $?
  if [ $compare_built = yes ]; then
    "$work/compare" "$work/input.in" "$examples/$theirs.txt" "$examples/$ours.txt" 2>/dev/null
    expect "polygon/compare.cpp on $theirs.txt: exit status" "$status" $?
  fi
  expect "cms-compare/checker on $theirs.txt" "$outcome" \
    "$(launch "$judges/cms-compare/checker" "$work/input.in" "$examples/$ours.txt" "$examples/$theirs.txt" 2>/dev/null)"
done

[ "$kit" != kit ] || source "$(dirname "$0")/kit_judge_files_test.sh"

exit $failed
