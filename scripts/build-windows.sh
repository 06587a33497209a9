#!/usr/bin/env bash
# Cross-compiles for 64-bit Windows what needs neither Qt nor X11 (the
# password's encoding, the text, number, command-line and random helpers,
# the stores over the system's registry, the Win32 calls and services, the
# program's resources, the forms runtime with its Win32 back end, tarv.scr),
# their tests and the Windows programs of the end-to-end tests, statically
# linked, in build-windows/ (or $TARV_WINDOWS_BUILD_DIR), then runs the
# tests under Wine (those of real windows on a private Xvfb with openbox).
# Installs the Debian packages it needs first; arguments go to ctest.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARV_WINDOWS_BUILD_DIR:-$root/build-windows}"

source "$root/scripts/install-packages.sh"
# xdotool for the end-to-end tests of the Windows programs under Wine,
# which the Linux build runs (scripts/test.sh).
install_missing cmake make mingw-w64 libgcrypt-mingw-w64-dev googletest wine wine64 xvfb openbox x11-utils xdotool

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${TARV_JOBS:-$(nproc)}"

# Wine of the build's own: a prefix in the build tree (made once, which
# takes some seconds), no display, no offer to install Mono or Gecko, no
# debugging chatter.
export WINEPREFIX="$build/wine-prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# One wine server for the whole run, so that each test program starts in a
# tenth of a second; it ends with the script, and the programs it kept
# running with it.
end_wine() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }
trap end_wine EXIT
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
# The prefix's services start here, away from ctest's output pipes, which
# they would otherwise hold open after each test.
wine wineboot -u </dev/null >/dev/null 2>&1

cd "$build"
ctest --output-on-failure -j"${TARV_JOBS:-$(nproc)}" "$@"
