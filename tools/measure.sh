#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up what is missing, builds the program and measures it under Xvfb beside the plain Qt program
# of bench/, phase by phase: CPU share pinned to one core in four rounds taken by turns, peak memory,
# first correct picture, and the instructions of each phase under callgrind (tools/measure.py).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh build run test e2e measure
cmake --preset default >/dev/null
cmake --build build --target binaerpulsar minimalwindow layout_json
export BINAERPULSAR_LAYOUT=build/tests/e2e/layout.json
unset DISPLAY WAYLAND_DISPLAY
exec python3 tools/measure.py --program build/ui/binaerpulsar --yardstick build/bench/minimalwindow "$@"
