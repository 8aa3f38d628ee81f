#!/usr/bin/env bash
# Installs the Debian 12 packages that build, run and test DUVO.
set -euo pipefail
packages=(build-essential cmake ninja-build ccache pkg-config qt6-base-dev qt6-base-dev-tools qt6-tools-dev
  qt6-l10n-tools qt6-translations-l10n qt6-charts-dev qt6-serialport-dev qt6-5compat-dev qt6-declarative-dev libqt6sql6-sqlite
  libqt6sql6-psql libxlsxwriter-dev libcups2-dev cups-client cups libsodium-dev libpq-dev libsqlite3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev postgresql xvfb xauth socat python3-openpyxl fonts-dejavu-core faketime poppler-utils clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${missing[@]}"
fi
