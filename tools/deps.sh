#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of the sets named, when any of them is missing, or lists them:
#
#   tools/deps.sh [--list] SET...
#
#   build      compiler, CMake and Ninja, Qt's development files, what the display check links
#   run        what the program needs at run time beyond that: Qt's German texts, the layout's fonts
#   test       the unit, widget, assets and source tests and the benchmarks
#   e2e        the end-to-end tests: X, a window manager, Wayland, the clipboard, Orca
#   packaging  the Debian package, its checks and the installed files' validators
#   measure    tools/measure.sh and tools/phases.sh: valgrind's callgrind
#   windows    the Windows build and Wine
#   web        the browser build (in a Debian 13 root) and its tests in Chromium and WebKitGTK
#
# The names are the same on Debian 12 and 13. --list prints the packages, one a line, and installs
# nothing (tools/test-in-root.sh makes a Debian 13 root with them). PULSAR_SKIP_DEPS=1 skips the
# installing, for a machine that has the packages and no sudo.
set -euo pipefail
list=
[ "${1:-}" = --list ] && { list=yes; shift; }
[ -n "$list" ] || [ "${PULSAR_SKIP_DEPS:-0}" != 1 ] || exit 0
[ $# -gt 0 ] || { echo "usage: tools/deps.sh [--list] SET... (build run test e2e measure packaging windows web)" >&2; exit 2; }

packages=()
for set in "$@"; do
  case $set in
    build) packages+=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
                      libwayland-dev) ;;
    run) packages+=(qt6-translations-l10n fonts-liberation fonts-dejavu-core) ;;
    test) packages+=(libgtest-dev libgmock-dev libbenchmark-dev python3 fonts-dejavu-extra clang-format
                     locales-all  # the readout tests compare the German and the point-decimal formats
                     git) ;;      # the source tests read the files git tracks
    e2e) packages+=(xvfb xauth openbox xdotool xclip x11-utils imagemagick procps
                    poppler-utils  # reads the printed PDF page back
                    weston qt6-wayland wl-clipboard
                    dbus-daemon at-spi2-core python3-pyatspi
                    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd) ;;
    measure) packages+=(valgrind) ;;
    packaging) packages+=(dpkg-dev debhelper lintian debootstrap autopkgtest desktop-file-utils appstream man-db) ;;
    windows) packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                        wine wine64 nsis googletest dpkg-dev patch) ;;
    web) packages+=(debootstrap  # the Debian 13 root with emscripten and Qt's sources
                    chromium chromium-driver webkit2gtk-driver xvfb xauth) ;;
    *) echo "tools/deps.sh: no set named $set" >&2; exit 2 ;;
  esac
done

if [ -n "$list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
