#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Lumivue need.
# Does nothing when every package is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools
  libjpeg62-turbo-dev libjpeg-turbo-progs libgif-dev libtiff-dev liblhasa-dev
  libgtest-dev libgmock-dev
  fonts-ipafont-gothic
  qt6-translations-l10n
  xvfb xauth xclip openbox x11-utils
  clang libclang-rt-14-dev
  jlha-utils
  qt6-image-formats-plugins libqt6svg6 libheif-dev libjxl-dev libwebp-dev libpng-dev
  webp libheif-examples libjxl-tools
)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libvips-tools strace time imagemagick feh fuse3 libfuse3-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
