#!/usr/bin/env bash
# package_test.sh BUILD-DIR EXAMPLES-FOLDER
#
# The Debian package and the archive a user installs: made by cpack in
# BUILD-DIR, the package without a lintian error (where lintian is there),
# both unpacked into empty folders, and every program run from there once
# with --version and once as its judge calls it, on the bundled examples.
set -u
build=$1 examples=$2
source "$(dirname "$0")/shell_checks.sh"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
(cd "$build" && cpack -G DEB -B "$work/out" && cpack -G TGZ -B "$work/out") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAILED  cpack"; exit 1; }
deb=$(ls "$work"/out/spj_"$version"_*.deb)
archive=$(ls "$work"/out/spj-"$version"-linux-*.tar.gz)
expect "one package named by version and architecture" 1 "$(echo "$deb" | wc -w)"
expect "one archive named by version and processor" 1 "$(echo "$archive" | wc -w)"

# The maintainer is the build's setting, never a placeholder address.
maintainer=$(sed -n 's/^SPJ_PACKAGE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
expect "the package's maintainer is the build's SPJ_PACKAGE_MAINTAINER" "$maintainer" "$(dpkg-deb -f "$deb" Maintainer)"
expect "the maintainer is not the placeholder" no "$(grep -q 'example\.org' <<<"$maintainer" && echo yes || echo no)"

if command -v lintian >/dev/null; then
  lintian --no-cfg "$deb" >"$work/lintian.log" 2>&1
  expect "lintian finds no error in $(basename "$deb")" 0 $?
  grep '^E:' "$work/lintian.log"
fi

# Each program as its judge calls it, from a folder of programs.
judge_calls() {  # WHAT BIN-FOLDER
  local what=$1 bin=$2 program status
  local in=$work/in.txt ans=$work/empty.ans out=$examples/accepted.txt fb=$work/feedback
  : >"$in"
  : >"$ans"
  mkdir -p "$fb"
  for program in "$bin"/*; do
    local name
    name=$(basename "$program")
    "$program" --version >"$work/version" 2>&1
    status=$?
    if [ "$name" = SPJ ]; then
      expect "$what: SPJ ignores its arguments" "AC" "$("$program" --version <"$out")"
    else
      expect "$what: $name --version" "0 $name $version" "$status $(head -1 "$work/version" | cut -d' ' -f1-2)"
    fi
  done
  expect "$what: SPJ" AC "$("$bin/SPJ" <"$out")"
  expect "$what: SPJ-explain" AC "$("$bin/SPJ-explain" <"$out" | tail -1)"
  "$bin/SPJ-icpc" "$in" "$ans" "$fb" <"$out"
  expect "$what: SPJ-icpc" 42 $?
  "$bin/SPJ-testlib" "$in" "$out" "$ans" 2>/dev/null
  expect "$what: SPJ-testlib" 0 $?
  expect "$what: SPJ-cms" 1.0 "$("$bin/SPJ-cms" "$in" "$ans" "$out" 2>/dev/null)"
  "$bin/SPJ-compare" "$in" "$out" "$fb" float_tolerance 1e-6 <"$out"
  expect "$what: SPJ-compare" 42 $?
  "$bin/SPJ-compare-testlib" "$in" "$out" "$out" 2>/dev/null
  expect "$what: SPJ-compare-testlib" 0 $?
  expect "$what: SPJ-compare-cms" 1.0 "$("$bin/SPJ-compare-cms" "$in" "$out" "$out" 2>/dev/null)"
  if [ -x "$bin/SPJ-answers" ]; then
    "$bin/SPJ-answers" "$out" -- float_tolerance 1e-6 >/dev/null
    expect "$what: SPJ-answers" 0 $?
  fi
}

mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
judge_calls "the package" "$work/root/usr/bin"
for program in "$work"/root/usr/bin/*; do
  name=$(basename "$program")
  [ -f "$work/root/usr/share/man/man1/$name.1.gz" ]
  expect "the package: a manual page for $name" 0 $?
done
expect "the package: the kit's header" yes "$([ -f "$work/root/usr/include/spj/checker.h" ] && echo yes)"
expect "the package: the judges' files" yes "$([ -x "$work/root/usr/lib/spj/judges/kattis/output_validator/run" ] && echo yes)"

mkdir -p "$work/archive"
tar -xzf "$archive" -C "$work/archive"
# One top folder, named as the archive is, so that unpacking it spills
# nothing beside it and removing that folder uninstalls it.
top=$(basename "$archive" .tar.gz)
expect "the archive's one top folder" "$top" "$(ls "$work/archive")"
expect "every entry of the archive is in its top folder" "" "$(tar -tzf "$archive" | grep -v "^$top/")"
judge_calls "the archive" "$(ls -d "$work"/archive/*/bin)"
exit $failed
