#!/usr/bin/env bash
# Builds the checker with its test suite and runs every test, then runs the
# end-to-end suite, the reader conformance suite among it, against other
# builds of the checker: the system's C library, the integer extended
# arithmetic forced on, long double as binary64, six more architectures under
# qemu, Windows under wine, and AddressSanitizer with UndefinedBehaviorSanitizer.
# The Windows readers that a build takes only on request get the conformance
# suite alone. On Debian, as root, it first
# installs whatever the builds need and the machine lacks.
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
# the companions on every eighth run of the checker, 300 random inputs, and
# ten times the time before a run counts as hung.
slow_build="SPJ_COMPANIONS_EVERY=8 SPJ_RANDOM_INPUTS=300 SPJ_TIME_SCALE=10"

install() {
  "$root/scripts/install-packages.sh" "$@"
}

note() {  # build, outcome, detail
  summary+=("$(printf '%-22s %-8s %s' "$1" "$2" "$3")")
  [ "$2" != failed ] || failed=1
}

# libc BUILD-DIR: the C library that build linked the checker to: glibc, musl,
# or on Windows ucrt, msvcrt or mingw.
libc() {
  local libc
  libc=$(sed -n 's/^SPJ_CHECKER_LIBC:INTERNAL=//p' "$1/CMakeCache.txt")
  [ "$libc" = system ] && echo glibc || echo "$libc"
}

# checker BUILD-DIR: the checker that build made.
checker() {
  [ -e "$1/SPJ.exe" ] && echo "$1/SPJ.exe" || echo "$1/SPJ"
}

# e2e NAME [--without REGEX] [VAR=VALUE...]: the end-to-end suite (but the
# tests that REGEX matches) against that variant's checker and companions.
e2e() {
  local name=$1 start=$SECONDS without=()
  shift
  [ "${1:-}" != --without ] || { without=(-E "$2"); shift 2; }
  echo "=== end-to-end suite against the $name build ($(libc "$variants/$name"))"
  if env SPJ_CHECKER="$(checker "$variants/$name")" SPJ_COMPANIONS="$variants/$name" \
    SPJ_CHECKER_LIBC="$(libc "$variants/$name")" "$@" \
    ctest --test-dir "$build" -L e2e "${without[@]}" -j"$jobs" --output-on-failure; then
    note "$name" passed "$((SECONDS - start)) s"
  else
    note "$name" failed "$((SECONDS - start)) s"
  fi
}

# packages NAME [VAR=VALUE...]: that variant's files for each judge, unpacked
# and called as the judges do (SPJ_LAUNCHER=... runs them under an emulator).
packages() {
  local name=$1 start=$SECONDS
  shift
  if cmake --build "$variants/$name" --target judge-packages >/dev/null &&
    env "$@" bash "$root/tests/judge_packages_test.sh" "$variants/$name/judges" "$root/examples" g++ \
      >"$variants/$name/judge_packages_test.log" 2>&1; then
    note "$name-packages" passed "$((SECONDS - start)) s"
  else
    grep -v '^ok ' "$variants/$name/judge_packages_test.log"
    note "$name-packages" failed "$((SECONDS - start)) s, see $variants/$name/judge_packages_test.log"
  fi
  archive "$name" "$@"
}

# archive NAME [VAR=VALUE...]: that variant's .tar.gz, named by version and
# processor, in build-variants/archives/NAME/, unpacked and its programs run
# (SPJ_LAUNCHER=... runs them under an emulator).
archive() {
  local name=$1 start=$SECONDS folder=$variants/archives/$1 launcher=""
  shift
  [ $# = 0 ] || launcher=${1#SPJ_LAUNCHER=}
  rm -rf "$folder"
  mkdir -p "$folder/unpacked"
  if (cd "$variants/$name" && cpack -G TGZ -B "$folder") >"$folder/cpack.log" 2>&1 &&
    tar -xzf "$folder"/spj-*-linux-*.tar.gz -C "$folder/unpacked" &&
    [ "$($launcher "$folder"/unpacked/*/bin/SPJ <"$root/examples/accepted.txt")" = AC ] &&
    [ "$($launcher "$folder"/unpacked/*/bin/SPJ <"$root/examples/rejected.txt")" = WA ] &&
    $launcher "$folder"/unpacked/*/bin/SPJ-testlib --version | grep -q "^SPJ-testlib $(sed -n \
      's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$variants/$name/CMakeCache.txt")"; then
    note "$name-archive" passed "$((SECONDS - start)) s, $(basename "$folder"/spj-*.tar.gz)"
  else
    note "$name-archive" failed "$((SECONDS - start)) s, see $folder"
  fi
}

# variant NAME CMAKE-ARGS...: configures and builds the checker and its
# companions alone.
variant() {
  local dir=$variants/$1
  shift
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSPJ_WERROR=ON -DSPJ_READER_PROBE=ON "$@" >/dev/null &&
    cmake --build "$dir" -j"$jobs" >/dev/null
}

install g++ cmake make libgtest-dev libmpfr-dev libgmp-dev musl-tools libyaml-dev unzip \
  libxml2-utils librsvg2-bin netpbm nlohmann-json3-dev groff-base lintian || exit 1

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
  for program in SPJ SPJ-explain SPJ-icpc SPJ-testlib SPJ-cms SPJ-compare SPJ-compare-testlib SPJ-compare-cms; do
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
  packages system-libc
else
  note system-libc failed "does not build"
fi

if variant software -DSPJ_SOFTWARE_EXTENDED=ON -DSPJ_PORTABLE_SCAN=ON; then
  e2e software
  packages software
else
  note software failed "does not build"
fi

if variant long-double-64 -DCMAKE_CXX_FLAGS=-mlong-double-64; then
  e2e long-double-64
  packages long-double-64
else
  note long-double-64 failed "does not build"
fi

# cross NAME TOOLCHAIN QEMU [CMAKE-ARGS...]: a Linux build with Debian's
# g++-TOOLCHAIN (static, glibc), run under QEMU, or natively where the kernel
# runs it (i686 on an x86-64 kernel with 32-bit support).
cross() {
  local name=$1 toolchain=$2 launcher=$3
  shift 3
  if ! install "g++-$toolchain" qemu-user-static; then
    note "$name" skipped "g++-$toolchain and qemu-user-static cannot be installed here"
  elif ! variant "$name" -DSPJ_LIBC=system -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake" "$@"; then
    note "$name" failed "does not build"
  elif [ "$name" = i686 ] && "$variants/$name/SPJ" </dev/null >/dev/null 2>&1; then
    e2e "$name"
    packages "$name"
  else
    e2e "$name" SPJ_LAUNCHER="$(command -v "$launcher")" $slow_build \
      SPJ_SKIP_ADDRESS_LIMIT="qemu reserves more address space than the limit allows"
    packages "$name" SPJ_LAUNCHER="$(command -v "$launcher")"
  fi
}

cross i686 i686-linux-gnu qemu-i386-static
cross armhf arm-linux-gnueabihf qemu-arm-static
cross aarch64 aarch64-linux-gnu qemu-aarch64-static
cross s390x s390x-linux-gnu qemu-s390x-static
cross riscv64 riscv64-linux-gnu qemu-riscv64-static
cross ppc64el powerpc64le-linux-gnu qemu-ppc64le-static
cross ppc64el-ieee128 powerpc64le-linux-gnu qemu-ppc64le-static -DCMAKE_CXX_FLAGS=-mabi=ieeelongdouble

# Windows: the default build runs the end-to-end suite but for SPJ-explain,
# which Windows does not get; msvcrt and MinGW's own reader, which a build
# takes only when asked, must read exactly as the conformance suite says they
# do, wrongly where the configure step warns of it.
windows_reader() {  # NAME SPJ_LIBC
  local start=$SECONDS
  if ! variant "$1" -DSPJ_LIBC="$2" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake"; then
    note "$1" failed "does not build"
  elif env SPJ_CHECKER="$variants/$1/SPJ.exe" SPJ_COMPANIONS="$variants/$1" SPJ_CHECKER_LIBC="$2" \
    SPJ_LAUNCHER="$wine" "$build/tests/reader_conformance_test" --gtest_filter='*EveryNumeral*'; then
    note "$1" passed "$((SECONDS - start)) s, reader conformance only"
  else
    note "$1" failed "$((SECONDS - start)) s, reader conformance only"
  fi
}
# Polygon compiles check.cpp itself, with MinGW among its compilers: built so,
# with no options of ours, SPJ-testlib must give the checker's verdict on the
# inputs that tell a reader which rounds twice (it reads with msvcrt here).
polygon_mingw() {
  local start=$SECONDS folder=$variants/polygon-mingw
  mkdir -p "$folder"
  if ! x86_64-w64-mingw32-g++ -std=c++17 -O2 -static -o "$folder/SPJ-testlib.exe" \
    "$build/judges/polygon/check.cpp"; then
    note polygon-mingw failed "check.cpp does not compile with MinGW"
  elif env SPJ_CHECKER="$variants/windows/SPJ.exe" SPJ_COMPANIONS="$folder" SPJ_CHECKER_LIBC=ucrt \
    SPJ_LAUNCHER="$wine" "$build/tests/reader_conformance_test" --gtest_filter='*DoubleRounding*'; then
    note polygon-mingw passed "$((SECONDS - start)) s, check.cpp on the double-rounding inputs"
  else
    note polygon-mingw failed "$((SECONDS - start)) s, check.cpp on the double-rounding inputs"
  fi
}
# Polygon's other source, compare.cpp, built with MinGW as shipped and with its
# flags line edited as a setter would: under wine it must read both files as
# bytes and give testlib's messages and XML result as on Linux.
polygon_compare() {
  local start=$SECONDS flags folder failures=0 log
  for flags in "float_tolerance 1e-6" "float_tolerance 1e-6 space_change_sensitive"; do
    folder=$variants/polygon-compare/${flags// /-}
    mkdir -p "$folder"
    sed "s|^#define SPJ_COMPARE_FLAGS \".*\" // <- the flags\$|#define SPJ_COMPARE_FLAGS \"$flags\" // <- the flags|" \
      "$build/judges/polygon/compare.cpp" >"$folder/compare.cpp"
    cp "$variants/polygon-mingw/SPJ-testlib.exe" "$folder/" 2>/dev/null
    if ! x86_64-w64-mingw32-g++ -std=c++17 -O2 -static -o "$folder/SPJ-compare-testlib.exe" "$folder/compare.cpp" ||
      [ "$("$wine" "$folder/SPJ-compare-testlib.exe" --flags | tr -d '\r')" != "$flags" ]; then
      echo "compare.cpp with the flags \"$flags\" does not build, or does not hold them"
      failures=$((failures + 1))
      continue
    fi
    # Every test here needs only the testlib programs; one skipped for want
    # of the program would hide a failure.
    log=$(env SPJ_CHECKER="$variants/windows/SPJ.exe" SPJ_COMPANIONS="$folder" SPJ_LAUNCHER="$wine" \
      "$build/tests/compare_protocols_test" --gtest_filter='CompareProtocols.Testlib*:CompareProtocols.Xml*' 2>&1)
    local status=$?
    echo "$log"
    if [ $status != 0 ] || grep -q 'SKIPPED \] CompareProtocols.TestlibReadsFilesAsBytes' <<<"$log"; then
      failures=$((failures + 1))
    fi
  done
  if [ $failures = 0 ]; then
    note polygon-compare passed "$((SECONDS - start)) s, compare.cpp under wine, two flag lines"
  else
    note polygon-compare failed "$((SECONDS - start)) s, compare.cpp under wine"
  fi
}
# The checker kit as one header, as a judge that compiles checkers takes it:
# each example and the kit's probe built from its one source and that header
# for the three protocols, with the project's warnings as errors, must judge
# the kit's tables as this build's checkers do. COMPILER [LAUNCHER].
kit_header() {  # NAME COMPILER [LAUNCHER]
  local name=$1 compiler=$2 launcher=${3:-} start=$SECONDS folder=$variants/$1 failures=0 checker protocol
  local exe="" filter='Kit*'
  mkdir -p "$folder"
  cp "$build/judges/kit/spj_checker.h" "$folder/"
  if [ -n "$launcher" ]; then
    exe=.exe
    # Wine has no /dev/full and reserves more address space than the limit,
    # nor does it fail on a folder read as a file as Linux does.
    filter='Kit*:-KitProtocols.FilesThatCannotBeWrittenAreJudgeErrors:KitReading.AHugeTeamTokenIsRefusedNotKept'
    filter+=':KitProtocols.FilesThatCannotBeReadAreJudgeErrors:KitProtocols.AFeedbackFileThatCannotBeWrittenIsAJudgeError'
    # Nor has it Linux's PATH_MAX, and it opens a folder as a file.
    filter+=':KitProtocols.TheLongestFeedbackFolder:KitProtocols.AJudgeErrorWhoseReportCannotBeOpened'
  fi
  for checker in circle any-order tiers tiers-points distance kit-probe kit-probe-points; do
    local base=${checker%-points} score=""
    local source=$root/examples/checkers/$base/$base.cpp
    [ "$base" != kit-probe ] || source=$root/tests/kit_probe.cpp
    # A score in points in score.txt, as the setter asks for it in the source.
    [ "$base" = "$checker" ] || score='#define SPJ_ICPC_SCORE_FILE "score.txt"\n'
    [ "$checker" != kit-probe-points ] || score+='#define SPJ_ICPC_SCORE_POINTS "25"\n'
    for protocol in icpc testlib cms; do
      # The one line a setter adds at the top of the source.
      printf "#define SPJ_PROTOCOL_%s\n#define SPJ_CHECKER_NAME \"%s\"\n$score" "${protocol^^}" "$checker" \
        >"$folder/$checker-$protocol.cpp"
      cat "$source" >>"$folder/$checker-$protocol.cpp"
      if ! "$compiler" -std=c++17 -O2 -static -Wall -Wextra -Wpedantic -Wconversion -Werror -I"$folder" \
        -o "$folder/$checker-$protocol$exe" "$folder/$checker-$protocol.cpp"; then
        echo "$checker for $protocol does not compile with $compiler and the one header"
        failures=$((failures + 1))
      fi
    done
  done
  # The circle and route input validators and the kit's validator probe
  # from the same header, in their two protocols.
  for validator in circle route kit-probe; do
    local validator_source=$root/examples/validators/$validator/$validator.cpp
    [ "$validator" != kit-probe ] || validator_source=$root/tests/kit_validator_probe.cpp
    for protocol in icpc testlib; do
      printf '#define SPJ_VALIDATOR\n#define SPJ_PROTOCOL_%s\n' "${protocol^^}" >"$folder/validator-$validator-$protocol.cpp"
      cat "$validator_source" >>"$folder/validator-$validator-$protocol.cpp"
      mkdir -p "$folder/validators"
      if ! "$compiler" -std=c++17 -O2 -static -Wall -Wextra -Wpedantic -Wconversion -Werror -I"$folder" \
        -o "$folder/validators/$validator-$protocol$exe" "$folder/validator-$validator-$protocol.cpp"; then
        echo "the $validator validator for $protocol does not compile with $compiler and the one header"
        failures=$((failures + 1))
      fi
    done
  done
  if [ $failures = 0 ] && env SPJ_KIT_CHECKERS="$folder" SPJ_LAUNCHER="$launcher" \
    "$build/tests/kit_test" --gtest_filter="$filter" &&
    env SPJ_KIT_CHECKERS="$folder" SPJ_KIT_VALIDATORS="$folder/validators" SPJ_LAUNCHER="$launcher" \
      "$build/tests/kit_verdict_test" &&
    env SPJ_KIT_VALIDATORS="$folder/validators" SPJ_LAUNCHER="$launcher" "$build/tests/validator_test"; then
    note "$name" passed "$((SECONDS - start)) s, the one header with $compiler"
  else
    note "$name" failed "$((SECONDS - start)) s, the one header with $compiler"
  fi
}
# Every program's source compiles with clang too, warnings as errors, as
# with GCC (checked, not built: the builds above make them).
programs_clang() {
  local start=$SECONDS failures=0 source
  for source in "$root"/src/SPJ.cpp "$root"/src/reports/SPJ-explain.cpp "$root"/src/judges/SPJ-*.cpp \
    "$root"/src/answers/SPJ-answers.cpp; do
    if ! clang++ -std=c++17 -fsyntax-only -Wall -Wextra -Wpedantic -Wconversion -Werror -I"$root/src" \
      -I"$root/include" '-DSPJ_COMPARE_FLAGS="float_tolerance 1e-6"' "$source"; then
      echo "$source does not compile with clang++"
      failures=$((failures + 1))
    fi
  done
  note programs-clang "$([ "$failures" = 0 ] && echo passed || echo failed)" "$((SECONDS - start)) s, every program's source"
}
if install clang; then
  programs_clang
  kit_header kit-header-clang clang++
else
  note kit-header-clang skipped "clang cannot be installed here"
fi
kit_header kit-header-g++ g++

if ! install g++-mingw-w64-x86-64-posix wine64; then
  note windows skipped "g++-mingw-w64-x86-64-posix and wine64 cannot be installed here"
else
  wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
  wineserver=$(dirname "$wine")/wineserver
  export WINEPREFIX=$variants/wine-prefix WINEDEBUG=-all
  # The prefix is made first, and everything that made it ends (a server
  # replaced under a running test resets its connection). Then the server and
  # services start once, for good and detached from the tests' pipes: a
  # service started by a test's process would hold its output open.
  "$wine" wineboot --init </dev/null >/dev/null 2>&1
  "$wineserver" -w
  "$wineserver" -p </dev/null >/dev/null 2>&1
  "$wine" wineboot </dev/null >/dev/null 2>&1
  if variant windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake"; then
    e2e windows --without '^explain' SPJ_LAUNCHER="$wine" $slow_build \
      SPJ_SKIP_ADDRESS_LIMIT="wine reserves more address space than the limit allows"
  else
    note windows failed "does not build"
  fi
  windows_reader windows-msvcrt msvcrt
  windows_reader windows-mingw mingw
  polygon_mingw
  polygon_compare
  kit_header kit-header-mingw x86_64-w64-mingw32-g++ "$wine"
  "$wineserver" -k 2>/dev/null
fi

if variant sanitizers -DSPJ_STATIC=OFF -DSPJ_LIBC=system \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"; then
  e2e sanitizers $slow_build \
    SPJ_SKIP_ADDRESS_LIMIT="AddressSanitizer reserves terabytes of shadow address space"
  # The kit under the sanitizers: its examples and probe built there.
  start=$SECONDS
  if env SPJ_KIT_CHECKERS="$variants/sanitizers/checkers" "$build/tests/kit_test" \
    --gtest_filter='Kit*:-KitReading.AHugeTeamTokenIsRefusedNotKept' &&
    env SPJ_KIT_CHECKERS="$variants/sanitizers/checkers" SPJ_KIT_VALIDATORS="$variants/sanitizers/validators" \
      "$build/tests/kit_verdict_test"; then
    note sanitizers-kit passed "$((SECONDS - start)) s"
  else
    note sanitizers-kit failed "$((SECONDS - start)) s"
  fi
else
  note sanitizers failed "does not build"
fi

if [ "$slow" = ON ]; then
  start=$SECONDS
  if ! install clang libclang-rt-14-dev; then
    note fuzzer skipped "clang and its libFuzzer runtime cannot be installed here"
  elif CXX=clang++ cmake -S "$root" -B "$variants/fuzz" -DCMAKE_BUILD_TYPE=Release -DSPJ_TESTS=ON \
    -DSPJ_FUZZ=ON >/dev/null &&
    cmake --build "$variants/fuzz" -j"$jobs" --target extended_fuzz >/dev/null &&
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
