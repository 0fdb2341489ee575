#!/usr/bin/env bash
# Fetches a few Debian packages that ship XML of many kinds (apt-get download, unpacked with
# dpkg-deb -x, never installed) into a scratch folder outside the repository, then saves each XML
# file found there with one attribute value changed (scripts/roundtrip-check.sh) and reports how
# many came back byte for byte the original but for that value.
#   bash scripts/debian-roundtrip.sh [scratch folder]   (default: /tmp/tvq-debian-xml)
# MAX_FILES (default 600) caps the files tried; MIN_BYTES (default 200) skips tiny ones.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

fail() { echo "debian-roundtrip: $*" >&2; exit 1; }
command -v apt-get >/dev/null || fail "apt-get is missing"
command -v dpkg-deb >/dev/null || fail "dpkg-deb is missing"

scratch=${1:-/tmp/tvq-debian-xml}
case "$(realpath -m "$scratch")/" in
  "$repo"/*) fail "the scratch folder must lie outside the repository" ;;
esac
mkdir -p "$scratch/debs" "$scratch/root"

# Keyboard and MIME data, DocBook stylesheets and DTD catalogs, OS descriptions, provider lists,
# font configuration, icons (SVG), office configuration, policy files, documentation tooling.
packages=(xkb-data shared-mime-info docbook-xsl docbook-xml osinfo-db mobile-broadband-provider-info
  fontconfig-config adwaita-icon-theme libreoffice-common polkitd gtk-doc-tools)

cd "$scratch/debs"
for package in "${packages[@]}"; do
  if ! ls "${package}"_*.deb >/dev/null 2>&1; then
    apt-get download "$package" >/dev/null 2>&1 || echo "debian-roundtrip: could not download $package" >&2
  fi
done
for deb in ./*.deb; do
  [ -e "$deb" ] || continue
  dpkg-deb -x "$deb" "$scratch/root"
done
cd "$repo"

mapfile -t files < <(find "$scratch/root" -type f \( -name '*.xml' -o -name '*.svg' -o -name '*.xsl' \
  -o -name '*.xcd' -o -name '*.policy' -o -name '*.conf' -o -name '*.ui' -o -name '*.xsd' \) \
  -size +"${MIN_BYTES:-200}"c 2>/dev/null | sort | head -n "${MAX_FILES:-600}")
[ "${#files[@]}" -gt 0 ] || fail "no XML file found under $scratch/root"
# Only files that are XML at all are tried (.conf files of other kinds are left out).
xml_files=()
for file in "${files[@]}"; do
  head -c 512 "$file" | grep -q '<' && xml_files+=("$file")
done
echo "debian-roundtrip: ${#xml_files[@]} files from ${#packages[@]} packages"
bash scripts/roundtrip-check.sh "${xml_files[@]}"
