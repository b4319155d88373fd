#!/usr/bin/env bash
# Builds the checker and its companions in build/ (Release, linked statically
# against musl) and runs the checker on the bundled accepted example, which
# prints AC. On Debian, as root, it first installs what the build needs and the
# machine lacks (g++, CMake, musl-tools, and libyaml-dev for SPJ-answers);
# where it cannot, it builds with what is there, and CMake says what that
# costs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh" g++ cmake make musl-tools libyaml-dev ||
  echo "build.sh: going on without them" >&2
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build" -j"$(nproc 2>/dev/null || echo 2)"
"$root/build/SPJ" <"$root/examples/accepted.txt"
