#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions of the window's phases, headless, counted by valgrind's callgrind (bench/phases.cpp):
# start-up to the first picture, 1000 orbit ticks, one turn, 1000 ticks turned, in millions. The
# count repeats to a few thousandths, so two builds compare without rounds.
#
#   tools/phases.sh [BUILD_DIR] [PHASE...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
phases=("$@")
[ ${#phases[@]} -gt 0 ] || phases=(startup ticks turn turnedticks)
tools/deps.sh build test measure
cmake --build "$build" --target pulsar_phases >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
declare -A measured=([startup]=MeasuredStartup [ticks]=MeasuredTicks [turn]=MeasuredTurn
                     [turnedticks]=MeasuredTicks)
for phase in "${phases[@]}"; do
  # Callgrind counts each byte of a "rep movsb" as an instruction; glibc keeps to its vector loops.
  GLIBC_TUNABLES=glibc.cpu.x86_rep_movsb_threshold=1073741824:glibc.cpu.x86_rep_stosb_threshold=1073741824 \
  valgrind --tool=callgrind --collect-atstart=no "--toggle-collect=*${measured[$phase]}*" \
    --callgrind-out-file="$out/$phase" "$build/bench/pulsar_phases" "$phase" 2>/dev/null
  instructions=$(sed -n 's/^totals: *//p;s/^summary: *//p' "$out/$phase" | head -1)
  awk -v phase="$phase" -v ir="$instructions" 'BEGIN { printf "%-12s %9.2f M instructions\n", phase, ir / 1e6 }'
done
