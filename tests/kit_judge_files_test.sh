# Part of judge_packages_test.sh: the files the build makes for the kit's
# examples, in $judges/kit/, taken as each judge takes them: the ICPC program
# folders (DOMjudge's zip unpacked, the package layouts) through the checks
# of program_folder and their run judging the example's own files; the one
# source compiled on its own and the testlib and CMS programs run as their
# judges run them.
kit=$judges/kit

# on_off LABEL PROGRAM: the checker example $example as an ICPC validator:
# on.txt accepted with no feedback, off.txt rejected with a jury's message.
on_off() {
  local label=$1 program=$2 from=$examples/checkers/$example name status
  for name in on off; do
    rm -rf "$work/feedback" && mkdir "$work/feedback"
    launch "$program" "$from/input.txt" "$from/answer.txt" "$work/feedback/" <"$from/$name.txt"
    status=$?
    if [ $name = on ]; then
      expect "$label on $name.txt: exit status" 42 $status
    else
      expect "$label on $name.txt: exit status" 43 $status
      expect "$label on $name.txt: a jury's message" yes \
        "$([ -s "$work/feedback/judgemessage.txt" ] && echo yes || echo no)"
    fi
  done
}

# on_off_testlib LABEL PROGRAM: the same as a testlib checker (0 ok, 1 wrong).
on_off_testlib() {
  local label=$1 program=$2 from=$examples/checkers/$example
  launch "$program" "$from/input.txt" "$from/on.txt" "$from/answer.txt" 2>/dev/null
  expect "$label on on.txt: exit status" 0 $?
  launch "$program" "$from/input.txt" "$from/off.txt" "$from/answer.txt" 2>/dev/null
  expect "$label on off.txt: exit status" 1 $?
}

# on_off_dmoj LABEL PROGRAM: the same as DMOJ's bridged checker of the coci
# type (0 accepted, 1 wrong, the team's message on standard output).
on_off_dmoj() {
  local label=$1 program=$2 from=$examples/checkers/$example
  launch "$program" "$from/input.txt" "$from/on.txt" "$from/answer.txt" >/dev/null 2>&1
  expect "$label on on.txt: exit status" 0 $?
  launch "$program" "$from/input.txt" "$from/off.txt" "$from/answer.txt" >"$work/dmoj-out" 2>/dev/null
  expect "$label on off.txt: exit status" 1 $?
  expect "$label on off.txt: feedback" yes "$([ -s "$work/dmoj-out" ] && echo yes || echo no)"
}

# guessed LABEL PROGRAM ACCEPTED [OUTPUT]: the guess example against
# bisect.sh, its replies through a FIFO as a judge connects them; ACCEPTED is
# the exit status that accepts (42 in the ICPC protocol, 0 in testlib's).
guessed() {
  local label=$1 program=$2 accepted=$3 from=$examples/interactors/guess status
  rm -rf "$work/feedback" "$work/to-team" && mkdir "$work/feedback" && mkfifo "$work/to-team"
  if [ $accepted = 42 ]; then
    bash "$from/bisect.sh" <"$work/to-team" |
      launch "$program" "$from/input.txt" "$from/answer.txt" "$work/feedback/" >"$work/to-team"
  elif [ "${4:-}" = dmoj ]; then
    bash "$from/bisect.sh" <"$work/to-team" |
      launch "$program" "$from/input.txt" "$from/answer.txt" >"$work/to-team" 2>/dev/null
  else
    bash "$from/bisect.sh" <"$work/to-team" |
      launch "$program" "$from/input.txt" "$work/recorded" "$from/answer.txt" >"$work/to-team" 2>/dev/null
  fi
  status=$?
  expect "$label against bisect.sh: exit status" "$accepted" $status
}
guessed_icpc() { guessed "$1" "$2" 42; }

# valid_invalid LABEL PROGRAM VALID INVALID: the circle input validator on a
# valid input and on one with a second space.
valid_invalid() {
  local label=$1 program=$2
  printf '0 0 1\n' | launch "$program" >/dev/null 2>&1
  expect "$label on a valid input: exit status" "$3" $?
  printf '0  0 1\n' | launch "$program" >/dev/null 2>&1
  expect "$label on an invalid input: exit status" "$4" $?
}
circle_icpc() { valid_invalid "$1" "$2" 42 43; }

# one_source LABEL SOURCE CHECK [ARGUMENTS...]: the one source compiled alone,
# as Polygon compiles it, then run as CHECK does.
one_source() {
  local label=$1 source=$2 check=$3
  shift 3
  if "$cxx" -std=c++17 -O2 -o "$work/one-source" "$source" 2>"$work/compile.log"; then
    "$check" "$label" "$work/one-source" "$@"
  else
    cat "$work/compile.log"
    expect "$label compiles on its own" yes no
  fi
}

# static LABEL PROGRAM: an executable that needs no dynamic loader.
static() {
  expect "$1: an executable file" ELF "$(head -c 4 "$2" | tail -c 3)"
  expect "$1 needs no dynamic loader" "" "$(readelf -l "$2" 2>&1 | grep -i interpreter)"
}

# icpc_folders KIND NAME CHECK: DOMjudge's zip and the three package layouts.
icpc_folders() {
  local at=$kit/$1/$2 folder
  rm -rf "$work/zip" && mkdir "$work/zip"
  unzip -q "$at/domjudge/$2.zip" -d "$work/zip"
  program_folder "kit $1 $2: the DOMjudge zip" "$work/zip" "$3"
  for folder in package-legacy/output_validators/$2 package-2023-07/output_validator \
    problemtools-2023-07/output_validator/$2; do
    program_folder "kit $1 $2: $folder" "$at/$folder" "$3"
  done
}

# The one-source files are made alike for every checker: circle's are
# compiled, as a judge compiles them; every checker's others are run.
for example in circle distance; do
  at=$kit/checkers/$example
  icpc_folders checkers $example on_off
  [ $example != circle ] ||
    one_source "kit checker $example: polygon/$example.cpp" "$at/polygon/$example.cpp" on_off_testlib
  static "kit checker $example: testlib/$example-testlib" "$at/testlib/$example-testlib"
  on_off_testlib "kit checker $example: testlib/$example-testlib" "$at/testlib/$example-testlib"
  [ $example != circle ] || one_source "kit checker $example: dmoj/$example.cpp" "$at/dmoj/$example.cpp" on_off_dmoj
  expect "kit checker $example: dmoj/init.yml names it" "files: $example.cpp type: coci" \
    "$(grep -o 'files: .*\|type: .*' "$at/dmoj/init.yml" | xargs)"
  static "kit checker $example: cms/checker" "$at/cms/checker"
  from=$examples/checkers/$example
  expect "kit checker $example: cms/checker on on.txt" 1.0 \
    "$(launch "$at/cms/checker" "$from/input.txt" "$from/answer.txt" "$from/on.txt" 2>/dev/null)"
  expect "kit checker $example: cms/checker on off.txt" 0.0 \
    "$(launch "$at/cms/checker" "$from/input.txt" "$from/answer.txt" "$from/off.txt" 2>/dev/null)"
done

# encoded LABEL PROGRAM: the encode example's two passes as a multi-pass
# judge runs them, the second on the first's nextpass.in, taken out of the
# feedback folder that is otherwise kept.
encoded() {
  local label=$1 program=$2 from=$examples/checkers/encode
  rm -rf "$work/feedback" && mkdir "$work/feedback"
  launch "$program" "$from/input.txt" "$from/answer.txt" "$work/feedback/" <"$from/first.txt"
  expect "$label, pass 1: exit status" 42 $?
  mv "$work/feedback/nextpass.in" "$work/second.in" 2>/dev/null
  expect "$label, pass 1: the next input" "0.314159265358" "$(cat "$work/second.in" 2>/dev/null)"
  launch "$program" "$work/second.in" "$from/answer.txt" "$work/feedback/" <"$from/second.txt"
  expect "$label, pass 2: exit status" 42 $?
  expect "$label, pass 2: no next input" no "$([ -e "$work/feedback/nextpass.in" ] && echo yes || echo no)"
}
icpc_folders checkers encode encoded

at=$kit/interactors/guess
icpc_folders interactors guess guessed_icpc
one_source "kit interactor guess: polygon/guess.cpp" "$at/polygon/guess.cpp" guessed 0
static "kit interactor guess: testlib/guess-testlib" "$at/testlib/guess-testlib"
guessed "kit interactor guess: testlib/guess-testlib" "$at/testlib/guess-testlib" 0
static "kit interactor guess: cms/manager" "$at/cms/manager"
one_source "kit interactor guess: dmoj/guess.cpp" "$at/dmoj/guess.cpp" guessed 0 dmoj

at=$kit/validators/circle
program_folder "kit validator circle: package/input_validators/circle" "$at/package/input_validators/circle" circle_icpc
one_source "kit validator circle: polygon/circle.cpp" "$at/polygon/circle.cpp" valid_invalid 0 3
static "kit validator circle: testlib/circle-testlib" "$at/testlib/circle-testlib"
valid_invalid "kit validator circle: testlib/circle-testlib" "$at/testlib/circle-testlib" 0 3

# routes LABEL PROGRAM VALID INVALID: the route input validator on a valid
# input, asked for its bounds as BAPCtools asks, and on one whose name
# repeats (VALID and INVALID are the exit statuses of the protocol).
routes() {
  local label=$1 program=$2 range="-1000000000 1000000000"
  rm -f "$work/bounds.txt"
  printf '2\nparis 2.35 48.85\nrome 12.5 -41.9\nOPEN\n' |
    launch "$program" --constraints_file "$work/bounds.txt" >/dev/null 2>&1
  expect "$label on a valid input: exit status" "$3" $?
  expect "$label on a valid input: the bounds it reaches" \
    "n n 0 0 2 2 1 100000|name.length name.length 0 0 4 5 1 10|x x 0 0 2.35 12.5 $range|y y 0 0 -41.9 48.85 $range" \
    "$(paste -sd '|' "$work/bounds.txt" 2>/dev/null)"
  printf '2\nparis 2.35 48.85\nparis 12.5 41.9\nOPEN\n' | launch "$program" >"$work/route-out" 2>&1
  expect "$label on an invalid input: exit status" "$4" $?
  expect "$label on an invalid input: the fault" "line 3, column 1: the name paris is on line 2 too" \
    "$(sed 's/^FAIL //' "$work/route-out")"
}
route_icpc() { routes "$1" "$2" 42 43; }

at=$kit/validators/route
program_folder "kit validator route: package/input_validators/route" "$at/package/input_validators/route" route_icpc
# BAPCtools passes --constraints_file only to a validator whose files name it.
expect "kit validator route: the package folder names constraints_file" build \
  "$(cd "$at/package/input_validators/route" && grep -l constraints_file build)"
expect "kit validator route: polygon/route.cpp names constraints_file" yes \
  "$(grep -q constraints_file "$at/polygon/route.cpp" && echo yes || echo no)"
one_source "kit validator route: polygon/route.cpp" "$at/polygon/route.cpp" routes 0 3
static "kit validator route: testlib/route-testlib" "$at/testlib/route-testlib"
routes "kit validator route: testlib/route-testlib" "$at/testlib/route-testlib" 0 3
