#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every tracked source file names the program's licence in an SPDX line near its top:
# `// SPDX-License-Identifier: GPL-3.0-or-later` in C++, `#` in scripts and CMake files.
#
#   spdx_test.sh <source folder>     (a git checkout)
set -uo pipefail
cd "${1:?usage: spdx_test.sh <source folder>}" || exit 1
files=$(git ls-files -- '*.cpp' '*.h' '*.py' '*.sh' '*CMakeLists.txt' '*.cmake') || exit 1
[ -n "$files" ] || { echo "no source files found"; exit 1; }
missing=0
while IFS= read -r file; do
  case $file in
    *.cpp | *.h) comment='//' ;;
    *) comment='#' ;;
  esac
  # Scripts keep their #! line first; the SPDX line follows within the first lines.
  if ! head -n 3 "$file" | grep -qxF "$comment SPDX-License-Identifier: GPL-3.0-or-later"; then
    echo "no SPDX line: $file"
    missing=$((missing + 1))
  fi
done <<<"$files"
echo "$missing of $(wc -l <<<"$files") source files without an SPDX line"
[ "$missing" -eq 0 ]
