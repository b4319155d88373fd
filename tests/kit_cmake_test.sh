#!/usr/bin/env bash
# kit_cmake_test.sh SOURCE-DIR BUILD-DIR
#
# The checker kit as a setter's own project uses it: installed from
# BUILD-DIR and found with find_package(SPJ), and as a subdirectory of the
# setter's project. Each way, spj_add_checker builds the circle example for
# the three protocols, statically on Linux, and each program rejects the
# same point.
set -u
source=$1 build=$2
source "$(dirname "$0")/shell_checks.sh"

# One checker project, finding the kit one way or the other.
setter_project() {  # FOLDER CMAKE-LINES
  mkdir -p "$1"
  cp "$source/examples/checkers/circle/circle.cpp" "$1/"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(circle_checker LANGUAGES CXX)\n%s\nspj_add_checker(circle circle.cpp)\n' \
    "$2" >"$1/CMakeLists.txt"
}

# The three programs in FOLDER on a point off the unit circle.
judge_all() {  # WHAT FOLDER
  local what=$1 folder=$2 status
  printf '0 0 1\n' >"$work/in"
  printf '1 0\n' >"$work/ans"
  printf '0.6 0.8000007\n' >"$work/out"
  mkdir -p "$work/fb"
  "$folder/circle-icpc" "$work/in" "$work/ans" "$work/fb" <"$work/out"
  expect "$what: circle-icpc rejects" 43 $?
  expect "$what: circle-icpc's team message" "the point is not on the circle" "$(cat "$work/fb/teammessage.txt")"
  "$folder/circle-testlib" "$work/in" "$work/out" "$work/ans" 2>"$work/err"
  status=$?
  expect "$what: circle-testlib rejects" "1 wrong answer" "$status $(cut -c1-12 "$work/err")"
  expect "$what: circle-cms rejects" "0.0" "$("$folder/circle-cms" "$work/in" "$work/ans" "$work/out" 2>/dev/null)"
  # Linked statically on Linux, as spj_add_checker promises: no program
  # header names a dynamic loader.
  if [ "$(uname -s)" = Linux ]; then
    local protocol headers
    for protocol in icpc testlib cms; do
      headers=$(readelf -l "$folder/circle-$protocol" 2>&1)
      expect "$what: circle-$protocol's program headers are read" yes \
        "$(grep -q 'Program Headers' <<<"$headers" && echo yes || echo no)"
      expect "$what: circle-$protocol needs no dynamic loader" "" "$(grep -i interpreter <<<"$headers")"
    done
  fi
}

# The judges' files of the setter's checker, beside the programs: the
# DOMjudge zip holds build and run, and the one source, compiled alone,
# rejects the same point.
judge_files() {  # WHAT FILES-FOLDER
  local what=$1 files=$2/checkers/circle
  expect "$what: the DOMjudge zip" "build run" "$(unzip -Z1 "$files/domjudge/circle.zip" 2>&1 | sort | xargs)"
  expect "$what: the legacy package's validator" "build run" \
    "$(cd "$files/package-legacy/output_validators/circle" 2>/dev/null && echo *)"
  if c++ -std=c++17 -O2 -o "$work/one-source" "$files/polygon/circle.cpp" 2>"$work/compile.log"; then
    "$work/one-source" "$work/in" "$work/out" "$work/ans" 2>"$work/err"
    expect "$what: polygon/circle.cpp rejects" "1 wrong answer" "$? $(cut -c1-12 "$work/err")"
  else
    cat "$work/compile.log"
    expect "$what: polygon/circle.cpp compiles" yes no
  fi
}

if cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
  setter_project "$work/installed" 'find_package(SPJ REQUIRED)'
  if cmake -S "$work/installed" -B "$work/installed/build" -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/log" 2>&1 &&
    cmake --build "$work/installed/build" >>"$work/log" 2>&1; then
    judge_all "find_package" "$work/installed/build/checkers"
    judge_files "find_package" "$work/installed/build/judges/kit"
  else
    cat "$work/log"
    expect "find_package(SPJ) and spj_add_checker build the checkers" built failed
  fi
else
  cat "$work/install.log"
  expect "cmake --install" installed failed
fi

setter_project "$work/subdirectory" "add_subdirectory(\"$source\" spj EXCLUDE_FROM_ALL)"
if cmake -S "$work/subdirectory" -B "$work/subdirectory/build" >"$work/log" 2>&1 &&
  cmake --build "$work/subdirectory/build" -j2 >>"$work/log" 2>&1; then
  judge_all "add_subdirectory" "$work/subdirectory/build/checkers"
  judge_files "add_subdirectory" "$work/subdirectory/build/judges/kit"
else
  tail -30 "$work/log"
  expect "add_subdirectory and spj_add_checker build the checkers" built failed
fi
# The setter's page shows the circle checker as it is, from its #include on.
shown=$(awk '/^## A complete checker/ {on = 1} on && /^```cpp$/ {take = 1; next} take && /^```$/ {exit} take' \
  "$source/docs/checker-kit.md")
expect "docs/checker-kit.md shows circle.cpp as it is" "$(sed -n '/^#include/,$p' "$source/examples/checkers/circle/circle.cpp")" "$shown"

exit $failed
