#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building, running and testing need, when any is missing;
# packages given as arguments are added (tools/windows/build.sh names those of the Windows build).
# PULSAR_SKIP_DEPS=1 skips it all, for a machine that has the packages and no sudo.
set -euo pipefail
[ "${PULSAR_SKIP_DEPS:-0}" = 1 ] && exit 0

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libwayland-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation
  locales-all  # the readout tests compare the German and the point-decimal number formats
  desktop-file-utils appstream man-db
  dpkg-dev debhelper lintian debootstrap autopkgtest
  xvfb xauth openbox xdotool xclip x11-utils imagemagick procps python3
  poppler-utils  # reads the printed PDF page back
  weston qt6-wayland wl-clipboard
  clang-format
  dbus-daemon at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd  # the screen-reader test
  "$@"
)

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
