#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as a packager would, checks it with lintian, and tries it the way a user would.
#
#   tools/check-deb.sh [--mirror URL] [--build-only] [work folder]
#
# `dpkg-buildpackage -us -uc -b`, with the headless tests, runs on a copy of the work tree's files in a clean
# Debian 12 root, so that a build dependency missing from debian/control shows; lintian must then report no
# error and no warning. Last, `apt-get install ./binaerpulsar_*.deb` on another clean root, the menu entry's
# Exec= command under Xvfb and a screenshot. All of this needs root (debootstrap, mount, chroot).
# --build-only builds on this machine instead and stops after lintian; it needs no root.
#
# The clean roots are copies of a pristine one that tools/debian-root.sh makes once and keeps, from the
# Debian 12 mirror that this machine's apt sources name, or from --mirror. The work folder (default:
# binaerpulsar-check-deb in the temporary folder) keeps the downloaded packages, so that later runs take
# them instead of downloading them again; delete the folder to start afresh. The .deb, .changes and
# .buildinfo land in source/ there; build-root/ and root/ stay for a look afterwards, and the screenshot
# is screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."

mirror=
build_only=
while [ $# -gt 0 ]; do
  case $1 in
    --mirror) mirror=${2:?--mirror needs a URL}; shift 2 ;;
    --build-only) build_only=yes; shift ;;
    -*) echo "usage: tools/check-deb.sh [--mirror URL] [--build-only] [work folder]" >&2; exit 2 ;;
    *) break ;;
  esac
done
work=$(realpath -m "${1:-${TMPDIR:-/tmp}/binaerpulsar-check-deb}")
app_id=org.binaerpulsar.Binaerpulsar

fail() {
  echo "check-deb.sh: $*" >&2
  exit 1
}

for tool in dpkg-buildpackage dpkg-checkbuilddeps dh lintian; do
  command -v "$tool" >/dev/null || fail "$tool is missing (Debian packages dpkg-dev, debhelper, lintian)"
done
if [ -z "$build_only" ]; then
  [ "$(id -u)" -eq 0 ] || fail "needs root for debootstrap, mount and chroot (or --build-only)"
  pristine=$(tools/debian-root.sh ${mirror:+--mirror "$mirror"} bookworm | tail -n 1)
fi
version=$(dpkg-parsechangelog -S Version)
source=binaerpulsar-$version
mkdir -p "$work"
rm -rf "$work/source"
mkdir -p "$work/source/$source"
# The tracked files and new ones not ignored, as they are now in the work tree.
git ls-files -z --cached --others --exclude-standard | xargs -0 -I{} sh -c '[ ! -e "$1" ] || echo "$1"' _ {} |
  tar -cf - -T - | tar -xf - -C "$work/source/$source"

if [ -n "$build_only" ]; then
  dpkg-checkbuilddeps || fail "install the missing build dependencies first (tools/deps.sh build run test installs them)"
  echo "== dpkg-buildpackage in $work/source/$source"
  (cd "$work/source/$source" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 || {
    tail -n 40 "$work/build.log"
    fail "dpkg-buildpackage failed, see $work/build.log"
  }
else
  # A new copy of the pristine root, whose apt keeps the downloaded packages in the work folder for the
  # next run. rm cannot meet a mount here: tools/debian-root.sh mounts only inside a run's own namespace.
  fresh_root() {
    rm -rf "$1"
    cp -a "$pristine" "$1"
    mkdir -p "$work/apt-archives/partial"
    echo "Dir::Cache::Archives \"$work/apt-archives/\";" >"$1/etc/apt/apt.conf.d/90binaerpulsar-archives"
  }
  in_root() {
    tools/debian-root.sh run --bind "$work/apt-archives" "$root" -- "$@"
  }

  # Built on a clean root as well, so that a build dependency missing from debian/control shows.
  root=$work/build-root
  echo "== dpkg-buildpackage in a clean root, $root"
  fresh_root "$root"
  cp -a "$work/source/$source" "$root/root/"
  {
    in_root apt-get update -qq &&
      in_root apt-get install -y -q --no-install-recommends build-essential &&
      in_root apt-get build-dep -y -q --no-install-recommends "/root/$source" &&
      in_root sh -c "cd /root/$source && dpkg-buildpackage -us -uc -b"
  } >"$work/build.log" 2>&1 || {
    tail -n 40 "$work/build.log"
    fail "the build failed, see $work/build.log"
  }
  cp "$root"/root/binaerpulsar*_"$version"_* "$work/source/"
fi
changes=$work/source/binaerpulsar_${version}_$(dpkg-architecture -qDEB_HOST_ARCH 2>/dev/null).changes
deb=$work/source/binaerpulsar_${version}_$(dpkg-architecture -qDEB_HOST_ARCH 2>/dev/null).deb
[ -f "$deb" ] && [ -f "$changes" ] || fail "the build made no $(basename "$deb") and $(basename "$changes")"
grep -E '^ *[0-9]+% tests passed' "$work/build.log" || true
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"

echo "== lintian"
lintian --display-info --fail-on error,warning "$changes" || fail "lintian reports errors or warnings"
echo "lintian: no error, no warning"
[ -z "$build_only" ] || exit 0

root=$work/root
fresh_root "$root"
cp "$deb" "$root/root/"
echo "== apt-get install ./$(basename "$deb") in a clean root, $root"
in_root apt-get update -qq
in_root sh -c 'cd /root && apt-get install -y -q ./binaerpulsar_*.deb' >"$work/install.log" 2>&1 || {
  tail -n 30 "$work/install.log"
  fail "the package does not install, see $work/install.log"
}
grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$work/install.log"
in_root dpkg-query -W -f="\${Package} \${Version} \${Status}\n" binaerpulsar

echo "== Starting the menu entry under Xvfb"
in_root apt-get install -y -qq --no-install-recommends xvfb openbox imagemagick x11-utils >/dev/null
in_root bash -s "$app_id" <<'IN_ROOT'
set -euo pipefail
entry=/usr/share/applications/$1.desktop
# The entry's command without field codes such as %f; the program takes no arguments anyway.
command=$(sed -n 's/^Exec=//p' "$entry" | head -n 1 | sed 's/ *%[a-zA-Z]//g')
echo "Exec=$command"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>/tmp/display 2>/tmp/xvfb.log &
xvfb=$!
trap 'kill ${program:-} ${window_manager:-} $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s /tmp/display ] && break; sleep 0.1; done
[ -s /tmp/display ] || { cat /tmp/xvfb.log; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat /tmp/display)

# As on a desktop, a window manager maximises the window and gives it the focus, which the program's
# first drawing waits for.
openbox >/tmp/openbox.log 2>&1 &
window_manager=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null && break
  sleep 0.1
done

$command >/tmp/program.log 2>&1 &
program=$!
shown=
for _ in $(seq 100); do
  kill -0 $program 2>/dev/null || break
  if xwininfo -root -tree 2>/dev/null | grep 'PSR 1913+16' >/dev/null; then shown=yes; break; fi
  sleep 0.2
done
if [ -z "$shown" ]; then
  cat /tmp/program.log
  echo "no window with the title of the program appeared" >&2
  exit 1
fi
sleep 3  # lets the window finish its first paint
kill -0 $program || { cat /tmp/program.log; echo "the program ended by itself" >&2; exit 1; }
xwininfo -root -tree | grep 'PSR 1913+16'
import -window root /root/screenshot.png
echo "program output:"
cat /tmp/program.log
IN_ROOT

cp "$root/root/screenshot.png" "$work/screenshot.png"
echo "== Done: the package installs and its menu entry starts the program; screenshot: $work/screenshot.png"
