#!/usr/bin/env bash
# Checks that every C++ source of the project is laid out as .clang-format says.
# Usage: bash scripts/check-format.sh        (lists the files to reformat and exits 1)
#        bash scripts/check-format.sh --fix  (reformats them in place)
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null || { echo "format: error: clang-format is not installed" >&2; exit 1; }
mapfile -t sources < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' 2>/dev/null \
  || find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)

if [[ ${1:-} == --fix ]]; then
  clang-format -i --style=file "${sources[@]}"
  exit 0
fi

# clang-format names each file it would change in its warnings ("file:line:col: error: code should
# be clang-formatted").
mapfile -t unformatted < <(clang-format --style=file --dry-run "${sources[@]}" 2>&1 \
  | sed -nE 's/^(.*):[0-9]+:[0-9]+: (warning|error): code should be clang-formatted.*/\1/p' | sort -u)
if ((${#unformatted[@]} > 0)); then
  printf 'format: not formatted: %s\n' "${unformatted[@]}" >&2
  echo "format: run 'bash scripts/check-format.sh --fix'" >&2
  exit 1
fi
echo "format: every source is formatted"
