#!/usr/bin/env bash
# Builds the editor (Release), opens a sample XML document in it under a virtual X display
# (Xvfb), expands the first levels of its tree and writes a picture of the main window.
# Usage: bash scripts/screenshot.sh [output.png] [--menu]
#   output.png  where the picture goes (default: ./tvelquin-screenshot.png)
#   --menu      take the picture with the File menu open
# Rather than naming the file on the command line, this script uses the editor's developer option
# `--screenshot <file.xml> <picture.png>` (or `--screenshot-menu ...`), which opens the file
# through the application after start-up, takes the picture and closes the application.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

fail() { echo "screenshot: error: $*" >&2; exit 1; }

output="./tvelquin-screenshot.png"
mode="--screenshot"
for arg in "$@"; do
  case "$arg" in
    --menu) mode="--screenshot-menu" ;;
    -*) fail "unknown option: $arg" ;;
    *) output="$arg" ;;
  esac
done
output_dir="$(dirname "$output")"
[[ -d "$output_dir" ]] || fail "no such folder: $output_dir"
output="$(cd "$output_dir" && pwd)/$(basename "$output")"

bash "$root/scripts/deps.sh" || fail "could not install the dependencies"

build_dir="$root/build-release"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTVQ_BUILD_GUI=ON \
  -DTVQ_BUILD_TESTS=OFF -DTVQ_BUILD_BENCH=OFF >/dev/null || fail "cmake configure failed"
cmake --build "$build_dir" --target tvelquin -j "$(nproc)" || fail "build failed"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sample="$work/catalog.xml"
cat >"$sample" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<catalog name="Garden Library" updated="2026-03-01">
  <book id="b1" lang="en">
    <title>Trees of the North</title>
    <author>Ann Lee</author>
    <year>1999</year>
  </book>
  <book id="b2" lang="fr">
    <title>Le Jardin</title>
    <author>Paul Roy</author>
  </book>
  <magazine issue="12">
    <title>Leaves Monthly</title>
  </magazine>
</catalog>
XML

# Settings (the recent-file list) go to the temporary folder, not to the user's own.
mkdir -m 700 "$work/runtime"
XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
  xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build_dir/gui/tvelquin" "$mode" "$sample" "$output" || fail "the editor could not take the picture"
[[ -s "$output" ]] || fail "no picture was written"
echo "screenshot: $output"
