#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package ky-pz_<version>_<arch>.deb in build-package/:
# the programs built for the prefix /usr with Debian's build flags, the
# files of `cmake --install`, run-time dependencies found from the built
# binaries by dpkg-shlibdeps. The version is the project's, in
# CMakeLists.txt. Needs what scripts/setup.sh installs. Prints the path of
# the package on standard output; the build's progress goes to standard
# error.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${KY_PACKAGE_DIR:-build-package}

for tool in cmake cpack dpkg-buildflags dpkg-shlibdeps dpkg-deb rsvg-convert; do
  command -v "$tool" >/dev/null || { echo "package.sh: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

# Debian's flags for a package (optimisation, hardening, debug information
# that the packaging strips); the warnings and the numerics flags of
# CMakeLists.txt come on top.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DKY_BUILD_TESTS=OFF -DKY_BUILD_BENCH=OFF ${KY_CMAKE_FLAGS:-} \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" >/dev/null
cmake --build "$build_dir" -j"$(nproc)" >&2
rm -f "$build_dir"/ky-pz_*.deb
(cd "$build_dir" && cpack -G DEB >&2)
deb=$(ls "$build_dir"/ky-pz_*.deb)
echo "$deb"
