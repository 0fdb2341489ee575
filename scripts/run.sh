#!/usr/bin/env bash
# Builds the editor (Release) and starts its window. Extra arguments are passed to the editor:
# file names open each in a window of their own; without them it starts without a document.
# Usage: bash scripts/run.sh [args...]        (build folder: build-release/)
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "run: error: $*" >&2; exit 1; }

bash scripts/deps.sh || fail "could not install the build dependencies"

build_dir=build-release
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTVQ_BUILD_GUI=ON \
  -DTVQ_BUILD_TESTS=OFF -DTVQ_BUILD_BENCH=OFF >/dev/null || fail "cmake configure failed"
cmake --build "$build_dir" -j "$(nproc)" || fail "build failed"

editor="$build_dir/gui/tvelquin"
[[ -x "$editor" ]] || fail "the build did not produce the editor ($editor)"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  fail "no display: set DISPLAY (or run under Xvfb: xvfb-run -a bash scripts/run.sh)"
fi
echo "run: starting $editor"
exec "$editor" "$@"
