#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes clean Debian roots once and keeps them, and runs commands inside them.
#
#   tools/debian-root.sh [--mirror URL] [--deb-src] RELEASE [PACKAGE...]
#   tools/debian-root.sh run [--bind DIR]... ROOT -- COMMAND [ARG...]
#
# The first form prints the path of a root of RELEASE (bookworm or trixie) with the PACKAGEs installed
# (without their recommendations), made with debootstrap on first use and then kept in
# ~/.cache/binaerpulsar/roots/ under a name that hashes the release, the packages, --deb-src and this
# script, so that a change of any of them makes a new root instead of reusing a stale one. --deb-src adds
# the source entries that `apt-get source` needs. The root comes from the mirror that this machine's apt
# sources name for RELEASE, or for the machine's own release when they name none for RELEASE, or from
# --mirror. Delete a root's folder to make it anew. Progress goes to the standard error; the path is the
# only line on the standard output.
#
# The second form runs COMMAND in ROOT as root, with a clean environment, the standard input passed on,
# proc, sys, dev, dev/pts and dev/shm mounted, and each DIR of the host at the same path inside, so that a
# build inside finds its files where they are outside. Its exit status is COMMAND's.
#
# Both need root, for debootstrap, mount and chroot.
set -euo pipefail

fail() {
  echo "debian-root.sh: $*" >&2
  exit 1
}
usage() {
  echo "usage: tools/debian-root.sh [--mirror URL] [--deb-src] RELEASE [PACKAGE...]" >&2
  echo "       tools/debian-root.sh run [--bind DIR]... ROOT -- COMMAND [ARG...]" >&2
  exit 2
}
[ "$(id -u)" -eq 0 ] || fail "needs root for debootstrap, mount and chroot"
self=$(realpath "$0")

if [ "${1:-}" = run ]; then
  shift
  # The mounts live in a mount namespace of their own, which the kernel takes down when its last process
  # ends, however that ends; the host never sees them, so no later rm -rf of the root can reach the
  # host's /dev or /proc through one.
  exec unshare --mount --propagation private -- "$self" run-unshared "$@"
fi

if [ "${1:-}" = run-unshared ]; then
  shift
  # Mounts made in the caller's namespace would stay behind.
  namespace=$(readlink /proc/self/ns/mnt)
  [ "$namespace" != "$(readlink "/proc/$PPID/ns/mnt")" ] || fail "run-unshared is only for run"
  binds=()
  while [ $# -gt 0 ]; do
    case $1 in
      --bind)
        dir=$(realpath -e "${2:?--bind needs a folder}") || fail "no folder $2"
        binds+=("$dir")
        shift 2
        ;;
      -*) usage ;;
      *) break ;;
    esac
  done
  [ $# -ge 3 ] && [ "$2" = -- ] || usage
  root=$(realpath -e "$1") || fail "no root $1"
  shift 2
  [ -x "$root/usr/bin/env" ] || fail "$root is no Debian root"
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount -t tmpfs shm "$root/dev/shm"
  for dir in "${binds[@]}"; do
    mkdir -p "$root$dir"
    mount --bind "$dir" "$root$dir"
  done
  # A root may carry a symbolic link here, which plain cp would follow out of the root.
  cp --remove-destination /etc/resolv.conf "$root/etc/resolv.conf"
  status=0
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive "$@" || status=$?
  # Programs that the command started, such as an accessibility bus, may outlive it and would keep the
  # namespace alive. Those of other runs in the same root are in other namespaces and go on.
  leftovers=()
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/ns/mnt" 2>/dev/null)" = "$namespace" ] || continue
    where=$(readlink "$process/root" 2>/dev/null) || continue
    [[ $where == "$root" || $where == "$root"/* ]] && leftovers+=("${process#/proc/}")
  done
  if [ ${#leftovers[@]} -gt 0 ]; then
    kill "${leftovers[@]}" 2>/dev/null || true
    sleep 1
    kill -KILL "${leftovers[@]}" 2>/dev/null || true
  fi
  exit $status
fi

mirror=
deb_src=
while [ $# -gt 0 ]; do
  case $1 in
    --mirror) mirror=${2:?--mirror needs a URL}; shift 2 ;;
    --deb-src) deb_src=yes; shift ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || usage
release=$1
shift
case $release in
  bookworm | trixie) ;;
  *) fail "knows only bookworm and trixie, not $release" ;;
esac
# Sorted, so that the same packages in another order find the same root.
mapfile -t packages < <(printf '%s\n' "$@" | sort -u | sed '/^$/d')

key=$( (
  printf '%s\n' "$release" "deb-src=$deb_src" "${packages[@]}"
  cat "$self"
) | sha256sum | cut -c1-12)
roots=${XDG_CACHE_HOME:-$HOME/.cache}/binaerpulsar/roots
root=$roots/$release-$key
mkdir -p "$roots"
# Two builds started together wait for one root instead of making it twice.
exec 9>"$root.lock"
flock 9

if [ ! -d "$root" ]; then
  command -v debootstrap >/dev/null || fail "debootstrap is missing (Debian package debootstrap)"
  if [ -z "$mirror" ]; then
    . /etc/os-release
    targets=$(apt-get indextargets --format '$(CODENAME) $(REPO_URI)' 'Created-By: Packages' 2>/dev/null)
    mirror=$(awk -v release="$release" '$1 == release { print $2; exit }' <<<"$targets")
    # A Debian mirror carries every current release, so the machine's own main archive serves the others.
    [ -n "$mirror" ] ||
      mirror=$(awk -v release="${VERSION_CODENAME:-}" '$1 == release { print $2; exit }' <<<"$targets")
    [ -n "$mirror" ] || fail "the apt sources name no Debian mirror for $release; give one with --mirror URL"
  fi
  partial=$root.partial
  log=$root.log
  echo "== debootstrap $release from $mirror (once; kept in $root)" >&2
  rm -rf "$partial"
  debootstrap "$release" "$partial" "$mirror" >"$log" 2>&1 || fail "debootstrap failed, see $log"
  if [ -n "$deb_src" ]; then
    echo "deb-src $mirror $release main" >>"$partial/etc/apt/sources.list"
  fi
  # The package lists stay, so that `apt-get source` and the installing of what a root lacks work
  # without an update first; the downloaded packages go.
  if [ -n "$deb_src" ] || [ ${#packages[@]} -gt 0 ]; then
    "$self" run "$partial" -- apt-get update -q >>"$log" 2>&1 || fail "apt-get update failed, see $log"
  fi
  if [ ${#packages[@]} -gt 0 ]; then
    echo "== apt-get install ${packages[*]}" >&2
    {
      "$self" run "$partial" -- apt-get install -y -q --no-install-recommends "${packages[@]}" &&
        "$self" run "$partial" -- apt-get clean
    } >>"$log" 2>&1 || fail "installing the packages failed, see $log"
  fi
  mv "$partial" "$root"
fi
echo "$root"
