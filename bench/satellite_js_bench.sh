#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets the SGP4 engine's speed beside satellite.js's, measured in one run on
# the same near-earth element set and schedule. satellite.js comes from npm,
# installed into the build folder on the first run (not part of the tests or
# CI). Prints nanoseconds per evaluation, the best of three rounds of each.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KY_BUILD_DIR:-build}
version=${SATELLITE_JS_VERSION:-7.2.0}
dir=$build/satellite-js

if [[ ! -f $dir/node_modules/satellite.js/package.json ]] ||
   ! grep -q "\"version\": \"$version\"" "$dir/node_modules/satellite.js/package.json"; then
  mkdir -p "$dir"
  npm install --prefix "$dir" --no-audit --no-fund --silent "satellite.js@$version" >/dev/null
fi
cp bench/satellite_js_bench.mjs "$dir/"
cmake --build "$build" --target sgp4_bench -j"$(nproc)" >/dev/null

best() { sort -g | head -1; }
js_sgp4=() js_propagate=() ours=()
for round in 1 2 3; do
  line=$(node "$dir/satellite_js_bench.mjs")
  js_sgp4+=("$(sed -E 's/.*"sgp4Ns":([0-9.e+-]+).*/\1/' <<<"$line")")
  js_propagate+=("$(sed -E 's/.*"propagateNs":([0-9.e+-]+).*/\1/' <<<"$line")")
  ours+=("$("$build/bench/sgp4_bench" --benchmark_filter='LowOrbit' --benchmark_format=csv 2>/dev/null |
            awk -F, '/^"/ {gsub(/"/, "", $1); printf "%s=%s ", $1, $4}')")
done

figure() {  # the best of the rounds for one of our benchmarks
  for r in "${ours[@]}"; do tr ' ' '\n' <<<"$r" | sed -n "s/^$1=//p"; done | best
}
printf '%-52s %10s\n' "near-earth set, one evaluation" "ns"
printf '%-52s %10.0f\n' "satellite.js $version sgp4() (TEME only)" "$(printf '%s\n' "${js_sgp4[@]}" | best)"
printf '%-52s %10.0f\n' "satellite.js $version propagate() (date, TEME only)" "$(printf '%s\n' "${js_propagate[@]}" | best)"
printf '%-52s %10.0f\n' "SGP4 engine propagate() (TEME only)" "$(figure Sgp4PropagateLowOrbit)"
printf '%-52s %10.0f\n' "SGP4 engine look angles (instant to LookAngles)" "$(figure Sgp4LookAnglesLowOrbit)"
printf '%-52s %10.0f\n' "classic model look angles" "$(figure ClassicLookAnglesLowOrbit)"
