#!/usr/bin/env bash
# Sets up what is missing, builds the program and measures it running under Xvfb (tools/measure.py).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake --preset default >/dev/null
cmake --build build --target binaerpulsar
unset DISPLAY WAYLAND_DISPLAY
exec python3 tools/measure.py --program build/ui/binaerpulsar "$@"
