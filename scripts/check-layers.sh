#!/usr/bin/env bash
# Checks that no layer includes a layer above it: every project include of a source file must name a
# folder its layer may use, and only the model includes Xerces-C. The build refuses most such
# includes already (each library exports only its own folder); this check also covers the includes
# that a library's public links would let through. A layer's files are those at any depth of its
# folder; model/'s sub-folders are its own, so no file outside model/ includes from them.
# Usage: bash scripts/check-layers.sh     (exits 1 and lists the offending lines)
set -euo pipefail
cd "$(dirname "$0")/.."

# Folder -> the folders whose headers its sources may include (its own among them).
declare -A may_use=(
  [base]="base"
  [model]="base model"
  [platform/core]="base platform/core"
  [platform/draw]="base platform/core platform/draw"
  [platform/treeview]="base platform/core platform/draw platform/treeview"
  [platform/docview]="base platform/core platform/docview"
  [treectrl]="base platform/core platform/draw platform/treeview treectrl"
  [view]="base model platform/core platform/draw platform/treeview platform/docview treectrl view"
  [app]="base model platform/core platform/draw platform/treeview platform/docview treectrl view app"
  [gui]="base model platform/core platform/draw platform/treeview platform/docview treectrl view app gui"
)

# The folder an include names: the first two parts under platform/, the first part elsewhere.
included_folder() {
  local path=$1
  case $path in
    platform/*) echo "${path%/*}" ;;
    *) echo "${path%%/*}" ;;
  esac
}

# The sources and headers of a layer, at any depth of its folder.
layer_files() {
  find "$1" -type f \( -name '*.h' -o -name '*.cpp' \) | sort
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
  done < <(layer_files "$layer" | xargs -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' || true)
  if [[ $layer != model ]]; then
    if layer_files "$layer" | xargs -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+<xercesc/'; then
      echo "layering: only model/ includes Xerces-C headers (lines above)" >&2
      status=1
    fi
  fi
done

# model/ shows only the headers at its top: its sub-folders are for its own sources.
while IFS=: read -r file line text; do
  [[ -z ${file:-} ]] && continue
  echo "layering: $file:$line includes a header of a model/ sub-folder, which only model/ may use" >&2
  status=1
done < <(find . -path ./model -prune -o -path './build*' -prune -o -path ./.git -prune -o -type f \
  \( -name '*.h' -o -name '*.cpp' \) -print | sort |
  xargs -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"model/[^"/]+/' || true)

if ((status == 0)); then echo "layering: every include follows the layers"; fi
exit "$status"
