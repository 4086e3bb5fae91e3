#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build in one command, on Debian 12 with Debian's packages: installs what is missing,
# builds the static cross Qt and GoogleTest once each (cached outside the checkout), then the
# program, its tests, the setup program and the zip in build-windows/.
# `ctest --test-dir build -L windows` then runs the tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/deps.sh build run windows

PULSAR_QT_WINDOWS=$(tools/windows/qt.sh | tail -n 1)
export PULSAR_QT_WINDOWS

# GoogleTest from Debian's sources, for the tests under Wine.
version=$(dpkg-query -W -f='${Version}' googletest)
key=$(sha256sum <tools/windows/toolchain-mingw64.cmake | cut -c1-12)
googletest=${XDG_CACHE_HOME:-$HOME/.cache}/binaerpulsar/googletest-$version-$key-mingw
if [ ! -f "$googletest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/binaerpulsar-googletest.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  cmake -S /usr/src/googletest -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/tools/windows/toolchain-mingw64.cmake" -DCMAKE_INSTALL_PREFIX="$googletest" \
    >/dev/null
  cmake --build "$work" --parallel "${PULSAR_JOBS:-2}"
  cmake --install "$work" >/dev/null
fi

cmake --preset windows -DQT_ADDITIONAL_PACKAGES_PREFIX_PATH="$googletest" >/dev/null
cmake --build build-windows
