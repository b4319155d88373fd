#!/usr/bin/env bash
# judge_packages_test.sh JUDGES-FOLDER EXAMPLES-FOLDER CXX
#
# Unpacks each judge's ready-made checker (the judge-packages target) and calls
# it as that judge does, on the bundled examples: DOMjudge's zip through
# unzip, Kattis's validator folder through its run script, Polygon's source
# compiled on its own, CMS's checker under its name.
set -u
judges=$1 examples=$2 cxx=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

expect() {  # WHAT EXPECTED GOT
  if [ "$2" == "$3" ]; then
    echo "ok      $1"
  else
    echo "FAILED  $1: expected \"$2\", got \"$3\""
    failed=1
  fi
}

touch "$work/input.in"
answer=$examples/accepted.txt

# validator LABEL PROGRAM: an ICPC output validator on both examples.
validator() {
  local name status
  for name in accepted rejected; do
    rm -rf "$work/feedback" && mkdir "$work/feedback"
    "$2" "$work/input.in" "$answer" "$work/feedback/" <"$examples/$name.txt"
    status=$?
    if [ $name = accepted ]; then
      expect "$1 on $name.txt: exit status" 42 $status
      expect "$1 on $name.txt: no judgemessage.txt" no "$([ -e "$work/feedback/judgemessage.txt" ] && echo yes || echo no)"
    else
      expect "$1 on $name.txt: exit status" 43 $status
      expect "$1 on $name.txt: judgemessage.txt" "WA at value 4 of 200 (position 3)" \
        "$(head -c 33 "$work/feedback/judgemessage.txt" 2>/dev/null)"
    fi
  done
}

mkdir "$work/domjudge"
unzip -q "$judges/domjudge/spj-icpc.zip" -d "$work/domjudge"
expect "the DOMjudge zip holds an executable run" yes "$([ -x "$work/domjudge/run" ] && echo yes || echo no)"
validator "domjudge/spj-icpc.zip's run" "$work/domjudge/run"

for folder in output_validators/spj output_validator; do
  cp -R "$judges/kattis/$folder" "$work/kattis"
  validator "kattis/$folder/run" "$work/kattis/run"
  rm -rf "$work/kattis"
done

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
  expect "cms/checker on $name.txt" "$outcome" "$("$judges/cms/checker" "$work/input.in" "$answer" "$examples/$name.txt" 2>/dev/null)"
done

exit $failed
