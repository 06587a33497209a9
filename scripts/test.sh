#!/usr/bin/env bash
# Builds tarv and runs every test: the form tests on Qt's offscreen
# platform and the end-to-end tests on private Xvfb displays.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARV_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"

cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
