#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check_layers.py on a copy of src/ and CMakeLists.txt with one fault
# of each kind put in: each must be reported, and the clean copy passes.
python=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
copy() { rm -rf "$work/tree"; mkdir "$work/tree"; cp -r "$root/src" "$root/CMakeLists.txt" "$work/tree/"; }
expect() {  # what, pattern of the report
  if "$python" "$root/scripts/check_layers.py" "$work/tree/src" 2> "$work/report"; then
    echo "FAIL $1: not reported"; failures=$((failures + 1))
  elif ! grep -q "$2" "$work/report"; then
    echo "FAIL $1: reported otherwise:"; cat "$work/report"; failures=$((failures + 1))
  fi
}
copy
"$python" "$root/scripts/check_layers.py" "$work/tree/src" || { echo "FAIL the clean tree"; failures=$((failures + 1)); }

copy; echo '#include "platform/clock.h"' >> "$work/tree/src/orbit/time_base.cpp"
expect "the pure core including platform" 'orbit/ includes "platform/clock.h"'
copy; echo '#include "tracking/polar_plot.h"' >> "$work/tree/src/passes/pass_step.cpp"
expect "passes including tracking" 'passes/ includes "tracking/polar_plot.h"'
copy; echo '#include "platform/sdl/sdl_platform.h"' >> "$work/tree/src/screens/help_pages.cpp"
expect "a screen including the window backend" 'includes the window backend'
copy; sed -i 's/^ky_library(ky_station \(.*\)LINKS ky_orbit /ky_library(ky_station \1LINKS /' "$work/tree/CMakeLists.txt"
expect "a library not linking what it includes" 'ky_station does not link ky_orbit'
copy; sed -i "s/^target_link_libraries(ky_pz-predict PRIVATE ky_tools)/target_link_libraries(ky_pz-predict PRIVATE ky_tools ky_screens)/" "$work/tree/CMakeLists.txt"
expect "the command line linking the screens" "ky_pz-predict links ky_screens"
copy; echo 'namespace ky { void takesAll(Program& program); }' >> "$work/tree/src/tracking/tracking_mode.h"
expect "tracking taking the whole run state" 'tracking/tracking_mode.h:.*takes a non-const Program'
copy; printf 'Screen runAll(ky::Program &program,\n              int step) { return Screen::Main; }\n' >> "$work/tree/src/screens/help_pages.cpp"
expect "a page taking the whole run state" 'screens/help_pages.cpp:.*takes a non-const Program'
# What reads the run state only, and a mention in a comment or a text, passes.
copy; cat >> "$work/tree/src/screens/help_pages.cpp" <<'EOF2'
// A page is never given a Program& to change.
int countOf(const Program& program, ky::Program const* other, const
            Program& third) { return program.n + other->n + third.n; }
const char* note = "not a Program& either";
EOF2
"$python" "$root/scripts/check_layers.py" "$work/tree/src" 2> "$work/report" || {
  echo "FAIL a const Program& reported:"; cat "$work/report"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo ok
exit "$failures"
