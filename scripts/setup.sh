#!/usr/bin/env bash
# Installs the Debian packages that tarv needs (only those missing) and
# configures and builds it in build/ (with TARV_SETUP_ONLY=1 it only
# installs them).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARV_BUILD_DIR:-$root/build}"

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools
  libx11-dev libxcb1-dev libxcb-randr0-dev libxfixes-dev libxtst-dev libxss-dev libxi-dev
  libgcrypt20-dev libsodium-dev libgtest-dev libgmock-dev
  fonts-urw-base35 fonts-liberation fontconfig
  xvfb xauth openbox fluxbox x11-utils imagemagick desktop-file-utils dbus-daemon
  weston xwayland
  x11-xserver-utils xdg-utils
  clang libclang-rt-14-dev
  dpkg-dev fakeroot file lintian
)

source "$root/scripts/install-packages.sh"
install_missing "${packages[@]}"

if [[ ${TARV_SETUP_ONLY:-} == 1 ]]; then
  exit 0
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
