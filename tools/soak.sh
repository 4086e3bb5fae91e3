#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The orbit tick without a window (model step, markers placed and stacked, chart segment, marked
# regions repainted) 10⁸ times, with a new run every 1000 ticks, then runs whose chart time is
# already beyond 2³¹ chart columns, all under AddressSanitizer and UndefinedBehaviorSanitizer
# (float-to-integer overflow included), counting allocations and resident memory.
#
#   tools/soak.sh [ticks]
#
# Ticks default to 10⁸; the build goes to BUILD_DIR (default build-soak).
set -euo pipefail
cd "$(dirname "$0")/.."

ticks=${1:-100000000}
build=${BUILD_DIR:-build-soak}
tools/deps.sh build test
cmake --preset soak -B "$build" >/dev/null
cmake --build "$build" --target orbit_soak_test
echo "orbit_soak_test with PULSAR_SOAK_TICKS=$ticks"
time env PULSAR_SOAK_TICKS="$ticks" "$build/tests/soak/orbit_soak_test"
