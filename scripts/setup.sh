#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# Sourced by run.sh and test.sh; safe to run again.
set -euo pipefail

KELVAR_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-pdf-dev libqt6pdfwidgets6 qt6-charts-dev
  libgl-dev
  libqt6opengl6-dev libuemf-dev
  libsqlite3-dev libhpdf-dev libzip-dev libsodium-dev
  fonts-liberation2 cups-client qt6-translations-l10n
  zip unzip
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${KELVAR_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Hiányzó csomagok telepítése: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
