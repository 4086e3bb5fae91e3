#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as a packager would, checks it with lintian, and tries it the way a user would.
#
#   tools/check-deb.sh [--mirror URL] [--release bookworm|trixie] [--build-only] [work folder]
#
# `dpkg-buildpackage -us -uc -b`, with the headless tests, runs on a copy of the work tree's files in a clean
# root of the release (Debian 12, bookworm, unless --release trixie asks for Debian 13) with that release's
# build dependencies, so that one missing from debian/control shows; the release's lintian must then report
# no error and no warning. Last, `apt-get install ./binaerpulsar_*.deb` on another clean root, the menu
# entry's Exec= command under Xvfb and a screenshot, whose scene and chart are kept as startup-scene.png and
# startup-chart.png. For Debian 13 they must be pixel for pixel those of the Debian 12 package built from the
# same files: a Debian 12 check runs first (in debian-12/ of the work folder) unless the Debian 12 work folder
# holds them already. All of this needs root (debootstrap, mount, chroot). --build-only builds on this
# machine instead and stops after this machine's lintian; it needs no root.
#
# The clean roots are copies of a pristine one that tools/debian-root.sh makes once and keeps, from the
# mirror that this machine's apt sources name, or from --mirror; lintian runs in a kept root of its own.
# The work folder (default: binaerpulsar-check-deb in the temporary folder, binaerpulsar-check-deb-trixie
# for Debian 13) keeps the downloaded packages, so that later runs take them instead of downloading them
# again; delete the folder to start afresh. The .deb, .changes and .buildinfo land in source/ there;
# build-root/ and root/ stay for a look afterwards, and the screenshot is screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."

mirror=
release=bookworm
build_only=
while [ $# -gt 0 ]; do
  case $1 in
    --mirror) mirror=${2:?--mirror needs a URL}; shift 2 ;;
    --release) release=${2:?--release needs bookworm or trixie}; shift 2 ;;
    --build-only) build_only=yes; shift ;;
    -*) echo "usage: tools/check-deb.sh [--mirror URL] [--release bookworm|trixie] [--build-only] [work folder]" >&2
        exit 2 ;;
    *) break ;;
  esac
done
case $release in
  bookworm) default_work=binaerpulsar-check-deb ;;
  trixie) default_work=binaerpulsar-check-deb-trixie ;;
  *) echo "check-deb.sh: knows only bookworm and trixie, not $release" >&2; exit 2 ;;
esac
work=$(realpath -m "${1:-${TMPDIR:-/tmp}/$default_work}")
app_id=org.binaerpulsar.Binaerpulsar

fail() {
  echo "check-deb.sh: $*" >&2
  exit 1
}

if [ -n "$build_only" ]; then
  tools=(dpkg-buildpackage dpkg-checkbuilddeps dh lintian)
else
  tools=(dpkg-parsechangelog dpkg-architecture convert compare python3)
fi
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (Debian packages dpkg-dev, debhelper, lintian, imagemagick, python3)"
done
if [ -z "$build_only" ]; then
  [ "$(id -u)" -eq 0 ] || fail "needs root for debootstrap, mount and chroot (or --build-only)"
  pristine=$(tools/debian-root.sh ${mirror:+--mirror "$mirror"} "$release" | tail -n 1)
  lintian_root=$(tools/debian-root.sh ${mirror:+--mirror "$mirror"} "$release" lintian | tail -n 1)
elif [ "$release" != bookworm ]; then
  fail "--build-only builds on this machine, with its own release"
fi
version=$(dpkg-parsechangelog -S Version)
source=binaerpulsar-$version
mkdir -p "$work"
rm -rf "$work/source"
mkdir -p "$work/source/$source"
# The tracked files and new ones not ignored, as they are now in the work tree.
git ls-files -z --cached --others --exclude-standard | xargs -0 -I{} sh -c '[ ! -e "$1" ] || echo "$1"' _ {} |
  tar -cf - -T - | tar -xf - -C "$work/source/$source"
# Which files the start-up pictures below come from.
rm -f "$work"/startup-*.png
(cd "$work/source/$source" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum) | sha256sum \
  >"$work/source.sha256"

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

if [ -n "$build_only" ]; then
  echo "== lintian"
  lintian --display-info --fail-on error,warning "$changes" || fail "lintian reports errors or warnings"
  echo "lintian: no error, no warning"
  exit 0
fi
echo "== lintian of $release: $(tools/debian-root.sh run "$lintian_root" -- lintian --version)"
# As a user, as lintian would have it.
tools/debian-root.sh run --bind "$work/source" "$lintian_root" -- setpriv --reuid=nobody --regid=nogroup \
  --clear-groups env HOME=/tmp lintian --display-info --fail-on error,warning "$changes" ||
  fail "lintian reports errors or warnings"
echo "lintian: no error, no warning"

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
# A network namespace of its own: the root's Xvfb would else take a display number in use outside,
# whose socket in the abstract namespace it then shares.
in_root unshare --net bash -s "$app_id" <<'IN_ROOT'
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
# The window alone, in the client coordinates that the window's table gives.
import -window "$(xwininfo -root -tree | awk '/"Binär-Pulsar PSR 1913\+16"/ { print $1; exit }')" /root/window.png
echo "program output:"
cat /tmp/program.log
IN_ROOT

cp "$root/root/screenshot.png" "$work/screenshot.png"
# The scene and the chart's picture (one row shorter than its view), from the table that the build wrote.
layout=$(find "$work/build-root/root/$source" -path '*/tests/e2e/layout.json' | head -n 1)
[ -n "$layout" ] || fail "the build wrote no layout.json"
# The "Löschen" button over the chart's lower right corner is drawn apart: its caption's glyphs come from
# the release's FreeType and differ from release to release in a few grey values.
read -r scene chart button < <(python3 -c '
import json, sys
places = json.load(open(sys.argv[1]))["controls"]
def geometry(name, height=None):
    left, top, width, full = places[name]["place"]
    return f"{width}x{height or full}+{left}+{top}"
(chart_left, chart_top, _, _), (left, top, width, height) = places["Image1"]["place"], places["Button5"]["place"]
left, top = left - chart_left, top - chart_top
print(geometry("Panel1"), geometry("Image1", 408), f"{left},{top},{left + width - 1},{top + height - 1}")' "$layout")
convert "$root/root/window.png" -crop "$scene" +repage "$work/startup-scene.png"
convert "$root/root/window.png" -crop "$chart" +repage "$work/startup-chart.png"
echo "== Done: the package installs and its menu entry starts the program; screenshot: $work/screenshot.png"

[ "$release" != bookworm ] || exit 0
# The start-up picture is the Debian 12 package's, from the same files: of the Debian 12 check's own work
# folder, or else of one made for it here.
reference=
for checked in "${TMPDIR:-/tmp}/binaerpulsar-check-deb" "$work/debian-12"; do
  if cmp -s "$checked/source.sha256" "$work/source.sha256" && [ -f "$checked/startup-chart.png" ]; then
    reference=$checked
    break
  fi
done
if [ -z "$reference" ]; then
  reference=$work/debian-12
  echo "== The Debian 12 package of the same files, for its start-up picture, in $reference"
  tools/check-deb.sh ${mirror:+--mirror "$mirror"} "$reference" || fail "the Debian 12 check failed"
fi
# The chart without the button over it.
IFS=, read -r x0 y0 x1 y1 <<<"$button"
for checked in "$work" "$reference"; do
  convert "$checked/startup-chart.png" -fill magenta -draw "rectangle $x0,$y0 $x1,$y1" "$checked/startup-chart-only.png"
done
for part in scene chart-only; do
  differing=$(compare -metric AE "$work/startup-$part.png" "$reference/startup-$part.png" null: 2>&1) || true
  [ "$differing" = 0 ] || fail "the $part differs from Debian 12's in $differing pixels ($work/startup-$part.png)"
done
differing=$(compare -metric AE "$work/startup-chart.png" "$reference/startup-chart.png" null: 2>&1) || true
echo "== The start-up scene and the chart are pixel for pixel those of the Debian 12 package" \
  "(the Löschen button over the chart: $differing pixels differ)"
