#!/usr/bin/env bash
# Installs the Debian packages the editor needs to build, test and run.
# Installs only what is missing; runs `apt-get update` only when something must be installed.
set -euo pipefail

packages=(
  build-essential g++ cmake pkg-config
  libxerces-c-dev libxalan-c-dev libicu-dev libxml2-dev xml-core libxml2-utils
  qt6-base-dev qt6-qpa-plugins libgl-dev
  fonts-dejavu-core fonts-droid-fallback
  libgtest-dev libgmock-dev
  libbenchmark-dev
  xvfb xauth x11-utils imagemagick
  clang-format
)

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
  echo "deps: all packages present"
  exit 0
fi

echo "deps: installing ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null; then
    sudo_cmd=(sudo)
  else
    echo "deps: error: missing packages (${missing[*]}) and not root; run as root or install them" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq || { echo "deps: error: apt-get update failed" >&2; exit 1; }
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
  || { echo "deps: error: apt-get install failed for: ${missing[*]}" >&2; exit 1; }
echo "deps: done"
