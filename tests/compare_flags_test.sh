#!/usr/bin/env bash
# compare_flags_test.sh SOURCE_DIR SCRATCH_DIR: the flags a build fixes for
# SPJ-compare-testlib and SPJ-compare-cms. A flag string that SPJ-compare
# refuses stops the configure step with its reason; other flags are the ones
# the built programs judge by and print.
set -uo pipefail
source_dir=$1 scratch=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$scratch"
mkdir -p "$scratch"

# Each bad string: the configure step fails, naming the reason.
while IFS='|' read -r flags reason; do
  if log=$(cmake -S "$source_dir" -B "$scratch/bad" -DSPJ_COMPARE_FLAGS="$flags" 2>&1); then
    fail "configure took SPJ_COMPARE_FLAGS \"$flags\""
  elif ! grep -qF "$reason" <<<"$(tr -s ' \n' ' ' <<<"$log")"; then
    fail "configure with \"$flags\" did not say \"$reason\": $log"
  else
    echo "ok: \"$flags\" refused: $reason"
  fi
  rm -rf "$scratch/bad"
done <<'TABLE'
float_tolerance abc|the value "abc" of float_tolerance is not a number
float_tolerance|float_tolerance needs a value
float_absolute_tolerance -1|the value "-1" of float_absolute_tolerance is negative
case_sensitive CASE_SENSITIVE|unknown argument "CASE_SENSITIVE"
float_tolerance 1 float_relative_tolerance 1|float_tolerance cannot go with
TABLE

# Other flags: an absolute tolerance of 0.5, exact case and white space.
build=$scratch/other
flags="float_absolute_tolerance 0.5 case_sensitive space_change_sensitive"
# The kit's examples, whose files judge-packages makes too, are no part of it.
if ! cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSPJ_CHECKERS=OFF -DSPJ_COMPARE_FLAGS="$flags" \
  >/dev/null 2>&1 ||
  ! cmake --build "$build" --target SPJ-compare-testlib SPJ-compare-cms judge-packages >/dev/null 2>&1; then
  fail "a build with SPJ_COMPARE_FLAGS \"$flags\" failed"
else
  # The room kept for the flags: the longest string and the most words are
  # taken, one byte or one word more refused, never cut (a cut tolerance
  # would be another tolerance). The configure step's check reads them as
  # the programs do.
  zeros() { printf "%${1}s" '' | tr ' ' 0; }
  longest="float_absolute_tolerance 0.$(zeros 4067)1"  # 4095 bytes
  words() { for ((i = 0; i < $1; i++)); do printf 'case_sensitive '; done; }
  while IFS='|' read -r what text status reason; do
    got=$("$build/check_compare_flags" "$text")
    code=$?
    [ "$code" = "$status" ] && [ "$got" = "$reason" ] ||
      fail "check_compare_flags on $what: exit status $code, \"$got\"; not $status, \"$reason\""
  done <<TABLE
${#longest} bytes|$longest|0|
${#longest} bytes and a space|$longest |1|the flags are longer than 4095 bytes
${#longest} bytes and a digit|${longest}0|1|the flags are longer than 4095 bytes
32 words|$(words 32)|0|
33 words|$(words 33)|1|the flags have more than 32 words
33 words, the last a tolerance|$(words 32)float_tolerance|1|the flags have more than 32 words
TABLE
  [ "$("$build/SPJ-compare-testlib" --flags)" = "$flags" ] || fail "--flags does not print \"$flags\""
  grep -qx "#define SPJ_COMPARE_FLAGS \"$flags\" // <- the flags" "$build/judges/polygon/compare.cpp" ||
    fail "polygon/compare.cpp does not hold \"$flags\" on its flags line"
  : >"$scratch/input"
  printf '1.0 Yes\n' >"$scratch/answer"
  # answer, team, testlib status, CMS outcome
  while IFS='|' read -r team status outcome; do
    printf '%s\n' "$team" >"$scratch/team"
    "$build/SPJ-compare-testlib" "$scratch/input" "$scratch/team" "$scratch/answer" 2>/dev/null
    got=$?
    [ "$got" = "$status" ] || fail "SPJ-compare-testlib on \"$team\": exit status $got, not $status"
    got=$("$build/SPJ-compare-cms" "$scratch/input" "$scratch/answer" "$scratch/team" 2>/dev/null)
    [ "$got" = "$outcome" ] || fail "SPJ-compare-cms on \"$team\": $got, not $outcome"
  done <<'TABLE'
1.5 Yes|0|1.0
1.5000001 Yes|1|0.0
0.5 Yes|0|1.0
1.0 yes|1|0.0
1.0  Yes|2|0.0
TABLE
fi
rm -rf "$scratch"
echo "$((failures == 0 ? 1 : 0)) passed, $((failures > 0 ? 1 : 0)) failed"
exit $((failures > 0))
