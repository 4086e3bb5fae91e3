#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whatever is wrong with the display, the program says so in one German line that names the
# display and exits with status 1, without an abort or a core dump.
set -u
program=$1
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# An X server that admits only holders of its cookie; the program comes without one.
refusing_display=
if command -v Xvfb >/dev/null && command -v xauth >/dev/null; then
  xauth -q -f "$work/cookie" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
  exec 3>"$work/display"
  Xvfb -displayfd 3 -auth "$work/cookie" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  server=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] && refusing_display=:$(head -n1 "$work/display")
fi

# description | environment given to the program | its arguments | text the message must contain
cases=(
  "unset|||DISPLAY ist nicht gesetzt"
  "empty|DISPLAY=||DISPLAY ist leer"
  "no server|DISPLAY=:65431||„:65431“"
  "unreachable host|DISPLAY=host.invalid:0||„host.invalid:0“"
  "not a display|DISPLAY=nonsense||„nonsense“"
  "no Wayland compositor|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-such-compositor||„no-such-compositor“"
  "neither of two platforms|QT_QPA_PLATFORM=wayland;xcb WAYLAND_DISPLAY=nothing DISPLAY=:65431||„:65431“"
  "Qt's -display option|DISPLAY=:65431|-display :65432|„:65432“"
  "Qt's --display option|DISPLAY=:65431|--display :65433|„:65433“"
  "Qt's -platform option|QT_QPA_PLATFORM=offscreen WAYLAND_DISPLAY=nothing|-platform wayland|„nothing“"
  "-platform xcb over offscreen|QT_QPA_PLATFORM=offscreen|-platform xcb|DISPLAY ist nicht gesetzt"
)
if [ -n "$refusing_display" ]; then
  cases+=(
    "refused authorisation|DISPLAY=$refusing_display XAUTHORITY=$work/none||„$refusing_display“ verweigert")
else
  echo "SKIPPED refused authorisation: Xvfb and xauth are needed (tools/deps.sh e2e installs them)"
fi

failed=0
for row in "${cases[@]}"; do
  IFS='|' read -r description settings arguments expected <<<"$row"
  # shellcheck disable=SC2086  # the settings and arguments are separate words
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR="$work" $settings "$program" $arguments 2>&1)
  status=$?
  echo "$description: status $status: $output"
  if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$output" | wc -l)" -ne 1 ] ||
     [[ "$output" != *"Kein Bildschirm gefunden"* ]] || [[ "$output" != *"$expected"* ]]; then
    echo "  FAILED: expected status 1 and one line with \"$expected\""
    failed=1
  fi
done
# Platforms that need no display start without one; still running after two seconds counts.
for arguments in "-platform offscreen" "--platform offscreen" "-platform minimal"; do
  # shellcheck disable=SC2086
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work" \
    HOME="$work" timeout 2 "$program" $arguments 2>&1)
  status=$?
  echo "$arguments without a display: status $status"
  if [ "$status" -ne 124 ] || [[ "$output" == *"Kein Bildschirm"* ]]; then
    echo "  FAILED: expected the program to keep running (status 124 from timeout): $output"
    failed=1
  fi
done
exit "$failed"
