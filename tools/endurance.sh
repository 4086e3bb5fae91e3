#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Endurance run: the real program on a private X server (Xvfb with openbox) for a lesson's length,
# the animation running and a random click every few seconds (fixed seed), sampling its resident
# memory and CPU time every 10 seconds. Fails on a crash, an error box, a failed paste of the chart or
# growth of resident memory after the warm-up, and prints the figures of the run.
#
#   tools/endurance.sh [minutes] [program] [--seed N] [--work-dir folder]
#
# Minutes default to 30. Without a program it sets up what is missing and builds the program in
# BUILD_DIR (default build) first.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-30}
shift $(($# > 0 ? 1 : 0))
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
  program=$1
  shift
else
  build=${BUILD_DIR:-build}
  tools/deps.sh build run test e2e
  cmake --preset default -B "$build" >/dev/null
  cmake --build "$build" --target binaerpulsar layout_json
  program=$build/ui/binaerpulsar
  export BINAERPULSAR_LAYOUT=${BINAERPULSAR_LAYOUT:-$build/tests/e2e/layout.json}
fi
unset DISPLAY WAYLAND_DISPLAY
exec python3 tests/e2e/endurance.py --minutes "$minutes" --program "$program" "$@"
