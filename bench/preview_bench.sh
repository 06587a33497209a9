#!/usr/bin/env bash
# Measures "tarv /P <window>" on a private 800x600 Xvfb, inside a 152x112
# host window of another client: the CPU seconds per second of tarv and of
# the X server while the preview runs (five frames a second), tarv's peak
# resident memory, and how long tarv takes to end once the host sends its
# box WM_DELETE_WINDOW.
#
#   bench/preview_bench.sh [path/to/tarv]
#   environment: SECONDS_RUNNING (default 20)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tarv="${1:-$root/build/app/tarv}"
running_seconds="${SECONDS_RUNNING:-20}"
[[ -x "$tarv" ]] || { echo "preview_bench: no tarv binary at $tarv (pass its path)" >&2; exit 2; }
tarv="$(cd "$(dirname "$tarv")" && pwd)/$(basename "$tarv")"

work="$(mktemp -d "${TMPDIR:-/tmp}/tarv-bench-XXXXXX")"
xvfb_pid=""
host_pid=""
cleanup() {
  [[ -n "$host_pid" ]] && kill "$host_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$root/bench/bench_common.sh"
host="$(bench_helper tarv-preview-host preview_host.cpp)"

start_xvfb 800x600
# The host asks the box to close a little after the measured stretch ends.
settle_seconds=1
mkfifo "$work/host-output"
"$host" 152 112 $((settle_seconds + running_seconds + 1)) -- "$tarv" /P >"$work/host-output" &
host_pid=$!
exec 4<"$work/host-output"
read -r _ tarv_pid <&4

sleep "$settle_seconds"
t0="$(date +%s.%N)"
tarv_before="$(cpu_ticks "$tarv_pid")"
xvfb_before="$(cpu_ticks "$xvfb_pid")"
sleep "$running_seconds"
t1="$(date +%s.%N)"
tarv_after="$(cpu_ticks "$tarv_pid")"
xvfb_after="$(cpu_ticks "$xvfb_pid")"
hwm="$(awk '/^VmHWM:/ { print $2 }' "/proc/$tarv_pid/status")"
read -r end_ms <&4
wait "$host_pid" || { echo "preview_bench: the preview put no box into the host's window" >&2; exit 1; }
host_pid=""

echo "tarv preview benchmark: $tarv"
echo "host: $(nproc) CPUs, $(uname -sr)"
awk -v tb="$tarv_before" -v ta="$tarv_after" -v xb="$xvfb_before" -v xa="$xvfb_after" \
    -v t0="$t0" -v t1="$t1" -v hz="$clock_ticks" -v hwm="$hwm" -v end_ms="$end_ms" 'BEGIN {
  wall = t1 - t0
  printf "152x112 host window on 800x600\n"
  printf "  CPU over %.1f s previewing: tarv %.4f s/s, Xvfb %.4f s/s\n", wall, (ta - tb) / hz / wall, (xa - xb) / hz / wall
  printf "  tarv peak RSS (VmHWM): %.1f MiB\n", hwm / 1024
  printf "  WM_DELETE_WINDOW to the end of tarv: %d ms\n", end_ms
}'
