#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan, then runs every test.
# Usage: bash scripts/test.sh        (build folder: build-test/)
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "test: error: $*" >&2; exit 1; }

bash scripts/deps.sh || fail "could not install the build dependencies"
bash scripts/check-layers.sh || fail "an include goes against the layers"
bash scripts/check-format.sh || fail "sources are not formatted"

build_dir=build-test
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DTVQ_SANITIZE=ON -DTVQ_WERROR=ON \
  -DTVQ_BUILD_GUI=ON -DTVQ_BUILD_TESTS=ON -DTVQ_BUILD_BENCH=ON >/dev/null \
  || fail "cmake configure failed"
cmake --build "$build_dir" -j "$(nproc)" || fail "build failed"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" || fail "tests failed"
echo "test: all tests passed"
