#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up what testing needs when it is missing, builds, and runs every test headless: all tests in
# the normal build, then all but the end-to-end tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer. Then the program alone in a fresh folder with tests and benchmarks off,
# which needs neither GoogleTest nor Python. Then the Windows build (its cross Qt made first when
# the cache lacks it) and its tests under Wine, then the browser build and its tests. Last, the tests
# again on Debian 13.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh build run test e2e packaging
unset DISPLAY WAYLAND_DISPLAY

cmake --preset default >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -LE 'windows|web'

cmake --preset sanitize >/dev/null
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure -LE 'e2e|windows|web'

rm -rf build-program
cmake --preset program >/dev/null
cmake --build build-program

tools/windows/build.sh
ctest --test-dir build --output-on-failure -L windows

# ---- the browser build -------------------------------------------------------------------------
# Its Debian 13 root and Qt for WebAssembly come from the cache, or are made once when it lacks them;
# the program is built anew each time. Its tests run in Chromium and in WebKitGTK.
tools/web/build.sh
ctest --test-dir build --output-on-failure -L web

# Debian 13: the build and every test but the Windows and browser ones once more, in a clean Debian
# 13 root against its Qt 6.8, GCC 14 and Orca 48 (the root made once, about two minutes, and kept
# in ~/.cache/binaerpulsar/roots/ like the Windows Qt).
tools/test-in-root.sh trixie
