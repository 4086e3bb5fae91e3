#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static Qt for 64-bit Windows from the machine's own Debian source of qtbase, once: it goes
# into a cache folder named after the Qt version and a hash of our patches and configure options, and
# nothing is done when that folder is complete. Prints the folder on its last line.
# PULSAR_QT_WINDOWS=DIR installs into DIR instead of ~/.cache/binaerpulsar/qt-<version>-<hash>-mingw-static.
set -euo pipefail
shopt -s nullglob
here=$(cd "$(dirname "$0")" && pwd)

# The host Qt runs moc, rcc and uic for the cross build, so both must be the same version.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${version%%+*}
upstream=${upstream%%-*}

configure_options=(
  -release -static -static-runtime -nomake tests -nomake examples -no-pkg-config
  -no-opengl -no-dbus -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
  -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -no-gif -ico
  # Debian's source leaves out the Wacom tablet header that tablet events need.
  -no-feature-tabletevent
)
key=$( (
  printf '%s\n' "$version" "${configure_options[@]}"
  cat "$here/toolchain-mingw64.cmake" "$here"/patches/*.patch
) | sha256sum | cut -c1-12)
prefix=${PULSAR_QT_WINDOWS:-${XDG_CACHE_HOME:-$HOME/.cache}/binaerpulsar/qt-$upstream-$key-mingw-static}

if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/binaerpulsar-qt.XXXXXX")
trap 'rm -rf "$work"' EXIT

# apt-get source needs deb-src entries; they are derived from the machine's own entries for its
# release in a private apt configuration, which leaves the machine's untouched.
. /etc/os-release
apt_dir=$work/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] || continue
  awk -v release="$VERSION_CODENAME" '
    $1 == "deb" || $1 == "deb-src" {
      for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/ && $i ~ /:\/\//) break
      if ($(i + 1) == release || index($(i + 1), release "-") == 1) { $1 = "deb-src"; print }
    }' "$list" >>"$apt_dir/sources.list"
done
for sources in /etc/apt/sources.list.d/*.sources; do
  # deb822 stanzas are separated by blank lines; keep those for this release, as deb-src.
  awk -v release="$VERSION_CODENAME" -v RS= -v ORS='\n\n' '
    /(^|\n)Types:[^\n]*deb/ {
      match($0, /(^|\n)Suites:[^\n]*/)
      suites = substr($0, RSTART, RLENGTH)
      if (suites ~ ("[ :]" release "([ -]|$)")) {
        sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src")
        print
      }
    }' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
done
apt_options=(
  -o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
  -o "Dir::State=$apt_dir/state" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)"
)
apt-get "${apt_options[@]}" update -qq
(cd "$work" && apt-get "${apt_options[@]}" source -qq "qt6-base=$version")
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')

for patch in "$here"/patches/*.patch; do
  patch -d "$source_dir" -p1 --quiet <"$patch"
done

# Qt's installed configuration loads the toolchain file again by its absolute path, so the copy
# it is given lives in the cache folder, not in a checkout that may move.
mkdir -p "$prefix"
cp "$here/toolchain-mingw64.cmake" "$prefix/toolchain-mingw64.cmake"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
mkdir "$work/build"
cd "$work/build"
"$source_dir/configure" -prefix "$prefix" -qt-host-path /usr "${configure_options[@]}" -- -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain-mingw64.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake"
cmake --build . --parallel "${PULSAR_JOBS:-2}"
cmake --install .
echo "$prefix"
