#!/usr/bin/env bash
# Builds tarv and runs the full-screen saver: on the current display, or,
# with no DISPLAY, on a private 800 x 600 Xvfb for a few seconds, saving a
# screenshot.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARV_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"

if [[ -n "${DISPLAY:-}" ]]; then
  exec "$build/app/tarv" /S
fi

out="$root/out"
mkdir -p "$out"
shot="$out/saver-800x600.png"
# A private display: Xvfb picks a free number and tells it through a pipe.
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 4 -screen 0 800x600x24 -nolisten tcp 4>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
read -r number <"$fifo"
rm -f "$fifo"
export DISPLAY=":$number"
trap 'kill ${saver_pid:-} $xvfb_pid 2>/dev/null || true' EXIT

"$build/app/tarv" /S >/dev/null 2>&1 &
saver_pid=$!
sleep "${TARV_RUN_SECONDS:-3}"
import -window root "$shot"
echo "tarv: screenshot of the saver on $DISPLAY saved to $shot"
