#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build in one command: the Debian 13 root and the static Qt for WebAssembly once each
# (cached outside the checkout, see tools/web/root.sh and tools/web/qt.sh), then the program with
# Debian 13's emscripten in that root. Leaves in build-web/ the folder binaerpulsar/, the page that a
# web server hands out as it is, and its zip. Needs root, as the root does.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/deps.sh web
source=$PWD

root=$(tools/web/root.sh)
qt=$(PULSAR_JOBS=${PULSAR_JOBS:-2} tools/web/qt.sh | tail -n 1)

# The build folder must be there to be bound into the root.
mkdir -p build-web
tools/debian-root.sh run --bind "$source" --bind "$qt" "$root" -- \
  env EMSDK=/usr/share/emscripten bash -c '
    set -euo pipefail
    "$1/bin/qt-cmake" -S "$2" -B "$2/build-web" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DPULSAR_WERROR=ON \
      -DBUILD_TESTING=OFF -DPULSAR_BENCHMARKS=OFF -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF >/dev/null
    cmake --build "$2/build-web" --parallel "$3"' build "$qt" "$source" "${PULSAR_JOBS:-2}"
