#!/usr/bin/env bash
# Opens every XML file under /usr/share and /etc (*.xml, *.svg, *.xsd, *.xsl, and the *.conf files
# that hold XML) through the document model, offline, and prints how many open and how many fail,
# grouped by reason; then how many of the same files `xmllint --noout --nonet` accepts.
# Usage: bash scripts/scan-xml.sh [--list]     (build folder: $TVQ_BUILD_DIR, default build-test/)
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "scan: error: $*" >&2; exit 1; }

build_dir=${TVQ_BUILD_DIR:-build-test}
[[ -d $build_dir ]] || fail "no build folder $build_dir; run scripts/test.sh first"
cmake --build "$build_dir" --target tvq_xml_scan >/dev/null || fail "build failed"

list=$(mktemp)
trap 'rm -f "$list"' EXIT
# A .conf file counts when its first non-blank character opens a tag.
find /usr/share /etc -type f \( -name '*.xml' -o -name '*.svg' -o -name '*.xsd' -o -name '*.xsl' -o -name '*.conf' \) \
  -print0 2>/dev/null | sort -z | while IFS= read -r -d '' file; do
  if [[ $file == *.conf ]]; then
    head -c 512 -- "$file" 2>/dev/null | tr -d '\0' | tr -s ' \t\r\n' ' ' | grep -q '^ \{0,1\}<' || continue
  fi
  printf '%s\n' "$file"
done >"$list"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
results=$(mktemp)
trap 'rm -f "$list" "$results"' EXIT
echo "== through the model"
"$build_dir/tests/tools/tvq_xml_scan" --list <"$list" >"$results" || fail "the scan failed (status $?)"
if [[ ${1:-} == --list ]]; then cat "$results"; else grep -v '^failed: ' "$results"; fi

if ! command -v xmllint >/dev/null; then
  echo "scan: xmllint not installed (package libxml2-utils); no comparison" >&2
  exit 0
fi
accepted=0 rejected=0 missed=0
while IFS= read -r file; do
  if xmllint --noout --nonet "$file" >/dev/null 2>&1; then
    accepted=$((accepted + 1))
    if grep -qF -- "failed: $file: " "$results"; then
      missed=$((missed + 1))
      echo "accepted by xmllint, not opened: $file"
    fi
  else
    rejected=$((rejected + 1))
  fi
done <"$list"
echo "== xmllint --noout --nonet"
echo "accepted: $accepted"
echo "rejected: $rejected"
echo "accepted by xmllint but not opened: $missed"
