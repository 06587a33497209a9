#!/usr/bin/env bash
# Builds tarv and runs every test: the form tests on Qt's offscreen
# platform and the end-to-end tests on private Xvfb displays; then, when
# called without arguments, runs each fuzz target for TARV_FUZZ_SECONDS
# (default 30; 0 skips them), so that a regression they find fails the run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARV_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"

cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"

fuzz_seconds="${TARV_FUZZ_SECONDS:-30}"
if (($# == 0 && fuzz_seconds > 0)); then
  "$root/scripts/fuzz.sh" "$fuzz_seconds"
fi
