#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up what building and running need when it is missing, builds the program alone (no tests)
# and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh build run
cmake --preset program >/dev/null
cmake --build build-program
exec build-program/ui/binaerpulsar
