#!/usr/bin/env bash
# Builds the checker with its test suite and runs every test, then runs the
# end-to-end suite against other builds of the checker: the integer extended
# arithmetic forced on, long double as binary64, aarch64 under qemu, and
# AddressSanitizer with UndefinedBehaviorSanitizer. On Debian, as root, it
# first installs whatever the builds need and the machine lacks.
# SPJ_SLOW_TESTS=ON adds the long randomized suites and the fuzzer.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${SPJ_TEST_BUILD:-$root/build-test}
variants=$root/build-variants
jobs=$(nproc 2>/dev/null || echo 2)
slow=${SPJ_SLOW_TESTS:-OFF}
summary=()
failed=0
# Where every process starts slowly (an emulator, the sanitizers' runtime):
# the companions on every fourth run of the checker, and 300 random inputs.
slow_build="SPJ_COMPANIONS_EVERY=4 SPJ_RANDOM_INPUTS=300"

install() {
  "$root/scripts/install-packages.sh" "$@"
}

note() {  # build, outcome, detail
  summary+=("$(printf '%-22s %-8s %s' "$1" "$2" "$3")")
  [ "$2" != failed ] || failed=1
}

# libc BUILD-DIR: glibc or musl, the C library that build linked the checker to.
libc() {
  grep -q '^SPJ_CHECKER_LIBC:INTERNAL=musl$' "$1/CMakeCache.txt" && echo musl || echo glibc
}

# e2e NAME [VAR=VALUE...]: the end-to-end suite against that variant's checker
# and companions.
e2e() {
  local name=$1 start=$SECONDS
  shift
  echo "=== end-to-end suite against the $name build ($(libc "$variants/$name"))"
  if env SPJ_CHECKER="$variants/$name/SPJ" SPJ_COMPANIONS="$variants/$name" \
    SPJ_CHECKER_LIBC="$(libc "$variants/$name")" "$@" \
    ctest --test-dir "$build" -L e2e -j"$jobs" --output-on-failure; then
    note "$name" passed "$((SECONDS - start)) s"
  else
    note "$name" failed "$((SECONDS - start)) s"
  fi
}

# variant NAME CMAKE-ARGS...: configures and builds the checker and its
# companions alone.
variant() {
  local dir=$variants/$1
  shift
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSPJ_WERROR=ON "$@" >/dev/null &&
    cmake --build "$dir" -j"$jobs" >/dev/null
}

install g++ cmake make libgtest-dev libmpfr-dev libgmp-dev musl-tools unzip \
  libxml2-utils librsvg2-bin netpbm || exit 1

start=$SECONDS
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSPJ_TESTS=ON -DSPJ_SLOW_TESTS="$slow" &&
  cmake --build "$build" -j"$jobs" || exit 1
if ctest --test-dir "$build" -j"$jobs" --output-on-failure; then
  note default passed "$((SECONDS - start)) s, every suite ($(libc "$build"))"
else
  note default failed "$((SECONDS - start)) s, every suite ($(libc "$build"))"
fi

# A second Release build elsewhere must give the same bytes, and install them.
same_programs() {  # FOLDER-A FOLDER-B
  local program
  for program in SPJ SPJ-explain SPJ-icpc SPJ-testlib SPJ-cms; do
    cmp -s "$1/$program" "$2/$program" || return 1
  done
}
if variant reproducible && same_programs "$variants/reproducible" "$build" &&
  cmake --install "$variants/reproducible" --prefix "$variants/installed" >/dev/null &&
  same_programs "$variants/installed/bin" "$build"; then
  note reproducible passed "byte-identical in another folder, installed to bin/"
else
  note reproducible failed "a second build or its install differs from the first"
fi

if variant system-libc -DSPJ_LIBC=system; then
  e2e system-libc
else
  note system-libc failed "does not build"
fi

if variant software -DSPJ_SOFTWARE_EXTENDED=ON; then
  e2e software
else
  note software failed "does not build"
fi

if variant long-double-64 -DCMAKE_CXX_FLAGS=-mlong-double-64; then
  e2e long-double-64
else
  note long-double-64 failed "does not build"
fi

if ! install g++-aarch64-linux-gnu qemu-user-static; then
  note aarch64 skipped "g++-aarch64-linux-gnu and qemu-user-static cannot be installed here"
elif variant aarch64 -DSPJ_LIBC=system -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake"; then
  e2e aarch64 SPJ_LAUNCHER="$(command -v qemu-aarch64-static)" $slow_build \
    SPJ_SKIP_ADDRESS_LIMIT="qemu reserves more address space than the limit allows"
else
  note aarch64 failed "does not build"
fi

if variant sanitizers -DSPJ_STATIC=OFF -DSPJ_LIBC=system \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"; then
  e2e sanitizers $slow_build \
    SPJ_SKIP_ADDRESS_LIMIT="AddressSanitizer reserves terabytes of shadow address space"
else
  note sanitizers failed "does not build"
fi

if [ "$slow" = ON ]; then
  start=$SECONDS
  if ! install clang libclang-rt-14-dev; then
    note fuzzer skipped "clang and its libFuzzer runtime cannot be installed here"
  elif CXX=clang++ cmake -S "$root" -B "$variants/fuzz" -DCMAKE_BUILD_TYPE=Release -DSPJ_TESTS=ON \
    -DSPJ_FUZZ=ON >/dev/null && cmake --build "$variants/fuzz" -j"$jobs" --target extended_fuzz >/dev/null &&
    ctest --test-dir "$variants/fuzz" -R '^extended_fuzz$' --output-on-failure; then
    note fuzzer passed "$((SECONDS - start)) s"
  else
    note fuzzer failed "$((SECONDS - start)) s"
  fi
fi

echo
echo "=== builds"
printf '%s\n' "${summary[@]}"
passed=$(printf '%s\n' "${summary[@]}" | grep -c ' passed ')
skipped=$(printf '%s\n' "${summary[@]}" | grep -c ' skipped ')
failures=$(printf '%s\n' "${summary[@]}" | grep -c ' failed ')
echo "builds: $passed passed, $failures failed, $skipped skipped"
exit $failed
