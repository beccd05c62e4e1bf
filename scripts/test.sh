#!/usr/bin/env bash
# Set up, build and run the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
KY_CMAKE_FLAGS="${KY_CMAKE_FLAGS:-} -DKY_WERROR=${CI:+ON}" scripts/setup.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
