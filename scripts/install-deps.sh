#!/usr/bin/env bash
# Installs what Pedivar needs to build, run and test on Debian 12, and only what is missing.
set -euo pipefail

packages=(
  g++ clang lld cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  libgtest-dev libgmock-dev
  zlib1g-dev libpng-dev libjpeg-dev libexpat1-dev libssl-dev ca-certificates
  libsqlite3-dev
  poppler-utils
  locales-all
  libxml2-utils
  python3-html5lib
  fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
  tango-icon-theme
  xvfb openbox x11-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
