#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and runs every test but the Windows and browser ones in a clean Debian root
# of another release, against that release's Qt, compiler and Orca:
#
#   tools/test-in-root.sh [--mirror URL] RELEASE [CTEST OPTION...]
#
# RELEASE is trixie (Debian 13: Qt 6.8, GCC 14, Orca 48) or bookworm. The root has the packages of
# tools/deps.sh's sets build, run, test, e2e and packaging; tools/debian-root.sh makes it once from
# the machine's Debian mirror (or --mirror) and keeps it in ~/.cache/binaerpulsar/roots/. The work
# tree is seen inside at its own path and built in build-RELEASE/ beside build/; CTEST OPTIONs go to
# ctest (-L unit, -R screenreader_test). Needs root, or sudo, for the root's chroot.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"

mirror=
if [ "${1:-}" = --mirror ]; then
  mirror=${2:?--mirror needs a URL}
  shift 2
fi
release=${1:?usage: tools/test-in-root.sh [--mirror URL] RELEASE [CTEST OPTION...]}
shift
tree=$(pwd)
mapfile -t packages < <(tools/deps.sh --list build run test e2e packaging)
root=$(tools/debian-root.sh ${mirror:+--mirror "$mirror"} "$release" "${packages[@]}" | tail -n 1)

# A worktree keeps its history outside the tree; the source tests read it.
binds=(--bind "$tree")
history=$(realpath "$(git rev-parse --git-common-dir)")
[[ $history == "$tree"/* ]] || binds+=(--bind "$history")

in_root=$(cat <<'IN_ROOT'
set -euo pipefail
tree=$1 release=$2 jobs=$3
shift 3
cd "$tree"
echo "== $(. /etc/os-release && echo "$PRETTY_NAME"): $(dpkg-query -W -f '${Package} ${Version}' qt6-base-dev)," \
  "$(g++ --version | head -n 1), $(dpkg-query -W -f '${Package} ${Version}' orca)"
cmake --preset default -B "build-$release" >/dev/null
cmake --build "build-$release" ${jobs:+--parallel "$jobs"}
ctest --test-dir "build-$release" --output-on-failure -LE 'windows|web' "$@"
IN_ROOT
)
# Namespaces of its own keep the tests apart from those of the machine: the root has a /tmp of its
# own, where an X server finds no lock of one outside and takes a display number in use there, whose
# socket in the abstract namespace of the network it would then share; and Orca does not start while
# it sees another Orca of the same user among the processes. The checkout may belong to someone other
# than root, which git inside would refuse to read.
tools/debian-root.sh run "${binds[@]}" "$root" -- \
  unshare --net --pid --fork --mount-proc --propagation unchanged \
  env GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=safe.directory GIT_CONFIG_VALUE_0="*" \
  bash -c "$in_root" in-root "$tree" "$release" "${PULSAR_JOBS:-}" "$@" </dev/null
