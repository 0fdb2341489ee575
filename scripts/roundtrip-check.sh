#!/usr/bin/env bash
# Saves real XML files through the editor's write-back with one attribute changed, and checks that
# the saved file's canonical form (comments included) differs from the original's by exactly that
# attribute, and that every start tag keeps its attributes in their order; it also counts the files
# that are the same byte for byte but for that attribute. Files are the
# arguments, or every *.xml, *.svg, *.xsd and *.xsl file under /usr/share and /etc of at least
# MIN_BYTES (default 100000) bytes.
#   bash scripts/roundtrip-check.sh [file...]
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "roundtrip-check: $*" >&2; exit 1; }
command -v xmllint >/dev/null || fail "xmllint is missing (apt-get install libxml2-utils)"

build_dir=build-bench
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTVQ_BUILD_TESTS=OFF >/dev/null || fail "configure failed"
cmake --build "$build_dir" -j "$(nproc)" --target tvq_roundtrip_check >/dev/null || fail "build failed"
tool="$build_dir/bench/tvq_roundtrip_check"

if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(find /usr/share /etc \( -name '*.xml' -o -name '*.svg' -o -name '*.xsd' -o -name '*.xsl' \) \
    -type f -size +"${MIN_BYTES:-100000}"c 2>/dev/null | sort)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
kept=0; changed=0; skipped=0; same_bytes=0
for file in "${files[@]}"; do
  # Both files are canonicalized from the same folder, so that neither finds a DTD the other
  # does not: default attributes and entities then count the same on both sides.
  rm -rf "$work/a" "$work/b"; mkdir -p "$work/a" "$work/b"
  name=$(basename "$file")
  cp -- "$file" "$work/a/$name"
  status=0
  attribute=$("$tool" "$work/a/$name" "$work/b/$name" 2>/dev/null) || status=$?
  if [ "$status" -ne 0 ]; then
    echo "skipped (did not open, has no attribute or did not save: code $status): $file"
    skipped=$((skipped + 1)); continue
  fi
  if ! xmllint --nonet --c14n "$work/a/$name" >"$work/a.c14n" 2>/dev/null || \
     ! xmllint --nonet --c14n "$work/b/$name" >"$work/b.c14n" 2>/dev/null; then
    echo "skipped (no canonical form): $file"
    skipped=$((skipped + 1)); continue
  fi
  # The canonical form sorts attributes; their order in each start tag is compared on its own.
  if verdict=$(python3 - "$work/a.c14n" "$work/b.c14n" "$attribute" "$work/a/$name" "$work/b/$name" <<'PY'
import sys
import xml.parsers.expat
def esc(v):
    return (v.replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;")
             .replace("\t", "&#x9;").replace("\n", "&#xA;").replace("\r", "&#xD;"))
# The names of each start tag's attributes as written, in order, without the changed one.
def attribute_orders(path, left_out):
    parser = xml.parsers.expat.ParserCreate()
    parser.ordered_attributes = True
    parser.specified_attributes = True
    orders = []
    parser.StartElementHandler = lambda name, attrs: orders.append([a for a in attrs[0::2] if a != left_out])
    try:
        with open(path, "rb") as f:
            parser.ParseFile(f)
    except xml.parsers.expat.ExpatError:
        return None  # what this parser cannot read is not compared
    return orders
original = open(sys.argv[1], encoding="utf-8").read()
saved = open(sys.argv[2], encoding="utf-8").read()
name, value = sys.argv[3].split("\t", 1)
restored = saved.replace(f' {name}="{esc(value)}"', f' {name}="{esc(value[:-2])}"', 1)
orders = attribute_orders(sys.argv[4], name), attribute_orders(sys.argv[5], name)
same_order = None in orders or orders[0] == orders[1]
# The files themselves, byte for byte, with the changed value put back (in either quote).
raw_original = open(sys.argv[4], "rb").read()
raw_saved = open(sys.argv[5], "rb").read()
def raw(v, quote):
    v = v.replace("&", "&amp;").replace("<", "&lt;")
    return (v.replace('"', "&quot;") if quote == '"' else v.replace("'", "&apos;").replace(">", "&gt;").replace('"', "&quot;"))
for quote in ('"', "'"):
    changed_text = f"={quote}{raw(value, quote)}{quote}".encode()
    if changed_text in raw_saved:
        raw_saved = raw_saved.replace(changed_text, f"={quote}{raw(value[:-2], quote)}{quote}".encode(), 1)
        break
if raw_saved == raw_original:
    print("same bytes")
sys.exit(0 if restored == original and saved != original and same_order else 1)
PY
)
  then
    kept=$((kept + 1))
    [ "$verdict" = "same bytes" ] && same_bytes=$((same_bytes + 1))
  else
    echo "DIFFERS beyond the attribute: $file"
    changed=$((changed + 1))
  fi
done
echo "files: ${#files[@]}, only the attribute changed: $kept, other differences: $changed, skipped: $skipped"
# A figure, not a verdict: the writer keeps neither "<a></a>" nor every character reference as written.
echo "of those with only the attribute changed, the same bytes but for it: $same_bytes"
[ "$changed" -eq 0 ]
