#!/usr/bin/env bash
# Builds the checker, the same checker on the system C library and a floor
# executable, then measures them: start-up time relative to the floor, peak
# memory, page faults and instructions, and hostile input of 100 MB; then the
# default validators, and the checker kit against plain binary checkers and
# the floor. Arguments go to the first benchmark (--runs N, --hostile-mb N,
# --no-callgrind); --no-callgrind goes to the kit's too.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
"$root/scripts/install-packages.sh" g++ cmake make musl-tools valgrind
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSPJ_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
"$build/bench/spj_bench" "$@"
echo
"$build/bench/compare_bench"
if [ -x "$build/bench/kit_bench" ]; then
  kit_args=()
  for arg in "$@"; do
    if [ "$arg" = --no-callgrind ]; then kit_args+=(--no-callgrind); fi
  done
  echo
  "$build/bench/kit_bench" "${kit_args[@]}"
fi
