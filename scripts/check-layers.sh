#!/usr/bin/env bash
# Checks that no layer includes a layer above it: every project include of a source file must name a
# folder its layer may use, and only the model includes Xerces-C. The build refuses most such
# includes already (each library exports only its own folder); this check also covers the includes
# that a library's public links would let through. A layer's sources in sub-folders are its own.
# Usage: bash scripts/check-layers.sh     (exits 1 and lists the offending lines)
set -euo pipefail
cd "$(dirname "$0")/.."

# Folder -> the folders whose headers its sources may include (its own among them).
declare -A may_use=(
  [model]="model"
  [platform/core]="platform/core"
  [platform/draw]="platform/core platform/draw"
  [platform/treeview]="platform/core platform/draw platform/treeview"
  [platform/docview]="platform/core platform/docview"
  [treectrl]="platform/core platform/draw platform/treeview treectrl"
  [view]="model platform/core platform/draw platform/treeview platform/docview treectrl view"
  [app]="model platform/core platform/draw platform/treeview platform/docview treectrl view app"
  [gui]="model platform/core platform/draw platform/treeview platform/docview treectrl view app gui"
)

# The folder an include names: the first two parts under platform/, the first part elsewhere.
included_folder() {
  local path=$1
  case $path in
    platform/*) echo "${path%/*}" ;;
    *) echo "${path%%/*}" ;;
  esac
}

status=0
for layer in "${!may_use[@]}"; do
  allowed=" ${may_use[$layer]} "
  while IFS=: read -r file line text; do
    [[ -z ${file:-} ]] && continue
    included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/' <<<"$text")
    [[ $included == */* ]] || continue  # a header beside the source
    folder=$(included_folder "$included")
    if [[ $allowed != *" $folder "* ]]; then
      echo "layering: $file:$line includes $included, which $layer/ may not use" >&2
      status=1
    fi
  done < <(grep -rHnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$layer" || true)
  if [[ $layer != model ]]; then
    if grep -rHnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]+<xercesc/' "$layer"; then
      echo "layering: only model/ includes Xerces-C headers (lines above)" >&2
      status=1
    fi
  fi
done

if ((status == 0)); then echo "layering: every include follows the layers"; fi
exit "$status"
