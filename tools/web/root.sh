#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the Debian 13 root that the web build runs in, made once by tools/debian-root.sh: Qt for
# WebAssembly is built there (tools/web/qt.sh) and the program with it (tools/web/build.sh), so both
# take the same packages from this one list. Needs root, as the root does.
set -euo pipefail
tools=$(cd "$(dirname "$0")/.." && pwd)

# The host Qt runs moc, rcc and uic for the build, so it must be the version whose source is built.
# The German translations and the fonts are embedded in the program, the fonts cut down to the
# characters that German texts use (pyftsubset, from fonttools).
packages=(
  emscripten qt6-base-dev qt6-base-dev-tools cmake ninja-build dpkg-dev patch python3 qt6-translations-l10n
  fonts-liberation fonts-dejavu-core fonttools
)
"$tools/debian-root.sh" --deb-src trixie "${packages[@]}" | tail -n 1
