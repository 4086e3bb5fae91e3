#!/usr/bin/env bash
# Started without any display, the program says so in one line and exits non-zero, without a core dump.
set -u
program=$1
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
status=$?
echo "status $status: $output"
[ "$status" -eq 1 ] || exit 1
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || exit 1
[[ "$output" == *"Kein Bildschirm"* ]]
