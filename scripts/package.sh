#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from debian/ with `dpkg-buildpackage -us -uc -b`:
# ky-pz (the window), ky-pz-predict (the command line and the user timer)
# and their -dbgsym packages, in build-package/ (KY_PACKAGE_DIR), from a
# copy of the working tree (its files that git tracks or would track), so
# nothing is written beside the repository. Prints the path of the .changes
# file on standard output; the build's progress goes to standard error.
#
# The maintainer is the one of debian/control unless DEBEMAIL is set: then
# "DEBFULLNAME <DEBEMAIL>" (DEBFULLNAME defaulting to "Ky_PZ packager")
# stands in debian/control and in the changelog's trailer line of the copy
# (scripts/debian_maintainer.sh, which refuses a value that would break the
# fields: a line break, an angle bracket).
# KY_CMAKE_FLAGS goes on to cmake (-DKY_WERROR=ON, say); KY_PACKAGE_JOBS
# sets the parallel jobs (default: the processors). Needs what
# scripts/setup.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${KY_PACKAGE_DIR:-build-package}")
jobs=${KY_PACKAGE_JOBS:-$(nproc)}

for tool in dpkg-buildpackage dpkg-parsechangelog dh git tar; do
  command -v "$tool" >/dev/null || { echo "package.sh: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
project=$(sed -n 's/^project(ky_pz VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [[ $upstream != "$project" ]]; then
  echo "package.sh: debian/changelog is at $upstream, CMakeLists.txt at $project" >&2
  exit 1
fi

# A fresh copy of the tree: the files git knows or would take, as they are
# on disk now (uncommitted changes included, deleted files left out).
tree=$out/ky-pz-$upstream
rm -rf "$tree"
rm -f "$out"/ky-pz*_"$version"_*.{deb,ddeb,changes,buildinfo}
mkdir -p "$tree"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [[ -e $file || -L $file ]] && printf '%s\0' "$file"; done |
  tar --null -T - -cf - | tar -xf - -C "$tree"

scripts/debian_maintainer.sh "$tree"
echo "package.sh: maintainer $(sed -n 's/^Maintainer: //p' "$tree/debian/control")" >&2

(cd "$tree" && KY_CMAKE_FLAGS="${KY_CMAKE_FLAGS:-}" dpkg-buildpackage -us -uc -b -j"$jobs" >&2)
arch=$(dpkg --print-architecture)
echo "$out/ky-pz_${version}_$arch.changes"
