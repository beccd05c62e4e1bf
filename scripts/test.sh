#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set up, build and run the whole test suite, then build and check the
# Debian packages, then the same suite with AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets for a short while on
# their saved corpora. Any failure, sanitizer report or fuzz
# crash fails the script.
#
# KY_QUICK=1 runs only the first part (build/, clang-tidy and the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
werror="-DKY_WERROR=${CI:+ON}"

# 1. The include check over src/ (before building), then the ordinary build
# in build/, with the window tests.
scripts/check_layers.py
# (Tests and benchmarks switched on again in case build/ was configured without.)
KY_CMAKE_FLAGS="${KY_CMAKE_FLAGS:-} -DKY_BUILD_TESTS=ON -DKY_BUILD_BENCH=ON $werror" scripts/setup.sh

# clang-tidy's bug-prone and performance checks (.clang-tidy) over the
# program's sources in build/'s compile commands, when it is installed
# (scripts/setup.sh installs it); any finding fails. About half a minute.
if command -v clang-tidy >/dev/null; then
  sources=$(python3 -c 'import json, os
src = os.path.realpath("src") + os.sep
files = {os.path.realpath(e["file"]) for e in json.load(open("build/compile_commands.json"))}
print("\n".join(sorted(f for f in files if f.startswith(src))))')
  # Each batch's output is shown only when it failed: the rest is clang-tidy's
  # count of the warnings it left out in system headers.
  xargs -P"$jobs" -n4 sh -c 'out=$(clang-tidy -p build --quiet "$@" 2>&1) ||
    { printf "%s\n" "$out" | grep -v " generated\.$"; exit 1; }' sh \
    <<<"$sources" || { echo "test.sh: clang-tidy reported the findings above"; exit 1; }
else
  echo "test.sh: clang-tidy is not run (not installed)"
fi
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600 --no-tests=error
[[ ${KY_QUICK:-} == 1 ]] && exit 0

# 2. The Debian packages, when the tools to build and check them are there
# (scripts/setup.sh installs them): built from debian/ by scripts/package.sh
# (dpkg-buildpackage), then the packages' fields, dependencies and files,
# the programs run from them unpacked, and lintian --pedantic.
if command -v dpkg-buildpackage >/dev/null && command -v dh >/dev/null && command -v lintian >/dev/null; then
  changes=$(KY_CMAKE_FLAGS="$werror" scripts/package.sh)
  python3 tests/install/install_checks.py package --changes "$changes" --build build --source .
else
  echo "test.sh: the Debian packages are not checked (dpkg-dev, debhelper or lintian missing)"
fi

# 3. Sanitizers. The window tests (label e2e) are left out here: the SDL,
# D-Bus and X11 libraries they load keep allocations until the process ends,
# which LeakSanitizer reports although the program's own code frees all it owns.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan_suppressions.txt}
# GCC leaves float-to-integer overflow out of -fsanitize=undefined; screen
# coordinates are such conversions, so it is asked for here as well.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKY_SANITIZE=ON -DKY_BUILD_BENCH=OFF $werror \
  "-DCMAKE_CXX_FLAGS=-fsanitize=float-cast-overflow -fno-sanitize-recover=float-cast-overflow" >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 900 --no-tests=error -LE e2e

# 4. Fuzzing: each target about 20 s on fuzz/corpus/<name>, new inputs kept in
# build-fuzz/fuzz-runs only.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKY_FUZZ=ON $werror >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_element_reader fuzz_element_check fuzz_settings_reader \
  fuzz_settings_round_trip fuzz_numeric_reply fuzz_format_using fuzz_turtle_path fuzz_text_cut fuzz_sgp4_elements \
  fuzz_http_reply fuzz_transmitters
scripts/fuzz.sh -d build-fuzz -t "${KY_FUZZ_SECONDS:-20}"
