#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine in a private Wine prefix, made on first use.
#   wine.sh program.exe [arguments]
# PULSAR_WINEPREFIX names the prefix (default: wine-prefix beside this build's programs, or
# WINEPREFIX when that is set). Wine keeps QT_* variables from Windows programs, so they are handed
# on as WINEQT_*, which Wine passes as QT_*.
set -euo pipefail
program=${1:?usage: wine.sh program.exe [arguments]}
export WINEPREFIX=${PULSAR_WINEPREFIX:-${WINEPREFIX:-$(cd "$(dirname "$program")" && pwd)/wine-prefix}}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono and no Gecko: nothing here needs .NET or HTML, and the prefix is made in seconds.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# Several tests may start at once on a fresh prefix; one makes it, the others wait.
mkdir -p "$WINEPREFIX"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wine wineboot --init >"$WINEPREFIX/wineboot.log" 2>&1
    wineserver --wait
  fi
) 9>"$WINEPREFIX/.lock"

while IFS='=' read -r name value; do
  [[ $name == QT_* ]] && export "WINE$name=$value"
done < <(env)
exec wine "$@"
