#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static Qt for WebAssembly from Debian 13's own source of qtbase, once, with Debian 13's
# emscripten, inside a Debian 13 root from tools/debian-root.sh, with the patches of tools/web/qt-patches:
# it goes into a cache folder named after the Qt version and a hash of the Debian package versions, our
# configure options and the patches, and nothing is done when that folder is complete. Prints the folder
# on its last line. Needs root, as the root does.
#
# Builds with it run in the same root (tools/web/root.sh), with the folder bound too, since its CMake
# files name their absolute paths.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tools=$(dirname "$here")

root=$("$here/root.sh")

configure_options=(
  -platform wasm-emscripten -release -static -nomake tests -nomake examples -no-dbus
  -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml -no-feature-testlib
  -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -no-gif -ico
  # The browsers' own exceptions: a handler's error reaches the dispatcher as on the desktop.
  -feature-wasm-exceptions
  # A page is downloaded at every first visit: code for size, and none for widgets the program lacks.
  -optimize-size
  -no-feature-colordialog -no-feature-fontdialog -no-feature-wizard -no-feature-mdiarea
  -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-dockwidget -no-feature-toolbar
  -no-feature-undocommand -no-feature-undostack -no-feature-undogroup -no-feature-undoview
  -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-movie
  -no-feature-systemtrayicon -no-feature-lcdnumber -no-feature-dial -no-feature-keysequenceedit
  -no-feature-fontcombobox -no-feature-columnview -no-feature-splashscreen -no-feature-tuiotouch
  -no-feature-sessionmanager -no-feature-whatsthis -no-feature-statustip -no-feature-toolbox
  -no-feature-commandlinkbutton -no-feature-graphicsview -no-feature-graphicseffect
)
patches=("$here"/qt-patches/*.patch)
# What goes into the build: the source, the host tools, and emscripten with the compilers it runs.
versions=$("$tools/debian-root.sh" run "$root" -- dpkg-query -W -f='${Package} ${Version}\n' |
  grep -E '^(qt6-base-dev|qt6-base-dev-tools|emscripten|binaryen|nodejs|(clang|lld|llvm)-[0-9]+) ')
version=$(awk '$1 == "qt6-base-dev" { print $2 }' <<<"$versions")
upstream=${version%%+*}
upstream=${upstream%%-*}
key=$( (
  printf '%s\n' "$versions" "${configure_options[@]}"
  cat "${patches[@]}"
) | sha256sum | cut -c1-12)
prefix=${XDG_CACHE_HOME:-$HOME/.cache}/binaerpulsar/qt-$upstream-$key-wasm

if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ] && [ -x "$prefix/bin/qt-cmake" ]; then
  echo "$prefix"
  exit 0
fi

# Qt's installed files name the prefix, so it is built for the final folder but installed beside it
# first and renamed at the end: a half-done install never looks complete.
stage=$prefix.partial
rm -rf "$stage" "$prefix"
mkdir -p "$stage"
work=$(mktemp -d "${TMPDIR:-/tmp}/binaerpulsar-qt-wasm.XXXXXX")
trap 'rm -rf "$work" "$stage"' EXIT
# apt-get source downloads as the root's _apt user, who must be able to enter the folder.
chmod 755 "$work"
cp "${patches[@]}" "$work/"

"$tools/debian-root.sh" run --bind "$work" --bind "$stage" "$root" -- \
  bash -s "$work" "$version" "$prefix" "$stage" "${PULSAR_JOBS:-2}" "${configure_options[@]}" <<'IN_ROOT'
set -euo pipefail
work=$1 version=$2 prefix=$3 stage=$4 jobs=$5
shift 5
cd "$work"
apt-get source -qq "qt6-base=$version"
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
for patch in "$work"/*.patch; do
  patch -d "$source_dir" -p1 --forward --quiet <"$patch"
done
# Debian's emscripten configuration names no EMSCRIPTEN_ROOT; with EMSDK Qt finds emcc and its
# toolchain file there.
export EMSDK=/usr/share/emscripten
mkdir build
cd build
"$source_dir/configure" -prefix "$prefix" -qt-host-path /usr "$@" -- -G Ninja \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
cmake --build . --parallel "$jobs"
DESTDIR=$stage cmake --install .
IN_ROOT

mv "$stage$prefix" "$prefix"
rm -rf "$stage"
echo "$prefix"
