#!/usr/bin/env bash
# Builds the checker with its test suite and runs every test. On Debian, as
# root, it first installs whatever the build needs and the machine lacks.
# SPJ_SLOW_TESTS=ON adds the long randomized suites.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${SPJ_TEST_BUILD:-$root/build-test}
jobs=$(nproc 2>/dev/null || echo 2)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'
}

install_missing() {
  command -v dpkg-query >/dev/null || return 0
  local missing=()
  for package in g++ cmake make libgtest-dev libmpfr-dev libgmp-dev; do
    installed "$package" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "test.sh: missing packages: ${missing[*]} (apt-get install them as root)" >&2
    exit 1
  fi
  echo "test.sh: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

install_missing
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSPJ_TESTS=ON \
  -DSPJ_SLOW_TESTS="${SPJ_SLOW_TESTS:-OFF}"
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
