#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the program, its tests and benchmarks need,
# then configures and builds into build/. Safe to run again: it installs only
# what is missing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config python3 libsdl2-dev console-setup-linux
          libx11-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool faketime python3-xlib
          clang libfuzzer-14-dev libhamlib-dev libhamlib-utils libcurl4-openssl-dev
          ca-certificates openssl python3-sgp4 python3-skyfield openbox
          man-db groff-base desktop-file-utils librsvg2-bin dpkg-dev debhelper lintian bash-completion
          nlohmann-json3-dev clang-tidy)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir=${KY_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${KY_CMAKE_FLAGS:-} >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
