#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# ky_pz-predict with an output nobody can take (a full disk, a closed
# standard output): every command, and --help, ends with the I/O error
# status (74) and one line on standard error.
program=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
check() {  # what, status, stderr file
  lines=$(wc -l < "$3")
  if [ "$2" -ne 74 ] || [ "$lines" -ne 1 ] || ! grep -q '^ky_pz-predict: ' "$3"; then
    echo "FAIL $1: status $2, stderr:"; cat "$3"; failures=$((failures + 1))
  fi
}
for command in "ephemeris --count 5" "ephemeris --count 100000" "ephemeris --format json --count 5" "passes" \
  "passes --exact" "passes --exact --format json" "schedule" "schedule --format csv" "--help" "--version"; do
  # shellcheck disable=SC2086
  "$program" --elements "$data/predict/leo.tle" --satellite KYSAT-LEO --station 48,11,500 \
    --start 2026-06-21T20:50:00 $command > /dev/full 2> err.txt
  check "$command > /dev/full" $? err.txt
  # shellcheck disable=SC2086
  "$program" --elements "$data/predict/leo.tle" --satellite KYSAT-LEO --station 48,11,500 \
    --start 2026-06-21T20:50:00 $command >&- 2> err.txt
  check "$command with standard output closed" $? err.txt
done
[ "$failures" -eq 0 ] && echo ok
exit "$failures"
