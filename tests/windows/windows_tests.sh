#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Windows build's unit and widget tests under Wine, with that build's own ctest.
#   windows_tests.sh <Windows build folder>
# Exits 77 (skipped) when there is no Windows build.
set -uo pipefail
build=${1:?usage: windows_tests.sh <Windows build folder>}
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "Skipped: no Windows build in $build. tools/windows/build.sh makes it (the first time with the" \
    "cross Qt, about 20 minutes on two cores)."
  exit 77
fi
exec ctest --test-dir "$build" --output-on-failure -LE e2e
