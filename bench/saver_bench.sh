#!/usr/bin/env bash
# Measures "tarv /S" on private Xvfb servers at 800x600 and 1920x1080:
# the time from exec to the mapped saver window (median of several runs),
# the CPU seconds per second of the saver and of the X server while it
# runs, and the saver's peak resident memory.
#
#   bench/saver_bench.sh [path/to/tarv]
#   environment: RUNS (start-up runs, default 7), SECONDS_RUNNING (default 20)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tarv="${1:-$root/build/app/tarv}"
runs="${RUNS:-7}"
running_seconds="${SECONDS_RUNNING:-20}"
caption="Tarv Screensaver Main Form"
[[ -x "$tarv" ]] || { echo "saver_bench: no tarv binary at $tarv (pass its path)" >&2; exit 2; }
tarv="$(cd "$(dirname "$tarv")" && pwd)/$(basename "$tarv")"

work="$(mktemp -d "${TMPDIR:-/tmp}/tarv-bench-XXXXXX")"
xvfb_pid=""
saver_pid=""
cleanup() {
  [[ -n "$saver_pid" ]] && kill "$saver_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The helper that times the window: from the build tree next to tarv, or
# built here.
waiter="$(dirname "$(dirname "$tarv")")/bench/tarv-wait-for-window"
if [[ ! -x "$waiter" ]]; then
  waiter="$work/tarv-wait-for-window"
  c++ -O2 -std=c++20 -o "$waiter" "$root/bench/wait_for_window.cpp" -lX11
fi

# The saver runs with a private home, so that nothing of the user's is read
# or written.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/home/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

clock_ticks="$(getconf CLK_TCK)"

start_xvfb() {  # $1: WIDTHxHEIGHT; sets DISPLAY and xvfb_pid
  local fifo="$work/displayfd" number
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r number <"$fifo"
  export DISPLAY=":$number"
}

gone() {  # $1: pid; an ended process that init has not reaped yet counts as gone
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 0
  [[ "${stat##*) }" == Z* ]]
}

stop_pid() {  # $1: pid of a process that is not necessarily our child
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 100); do gone "$1" && return 0; sleep 0.05; done
  kill -9 "$1" 2>/dev/null || true
}

cpu_ticks() {  # $1: pid; utime + stime, in clock ticks
  # The name in field 2 may hold blanks: count fields after its ')'.
  local stat
  stat="$(cat "/proc/$1/stat")"
  stat="${stat##*) }"
  awk '{ print $12 + $13 }' <<<"$stat"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

bench_screen() {  # $1: WIDTHxHEIGHT
  start_xvfb "$1"
  local times=() result ms pid
  for _ in $(seq "$runs"); do
    result="$("$waiter" --timeout 60 "$caption" -- "$tarv" /S)" || { echo "saver_bench: no window: $result" >&2; exit 1; }
    read -r ms pid <<<"$result"
    times+=("$ms")
    stop_pid "$pid"
  done
  local startup
  startup="$(printf '%s\n' "${times[@]}" | median)"

  read -r _ saver_pid <<<"$("$waiter" --timeout 60 "$caption" -- "$tarv" /S)"
  local saver_before xvfb_before t0 t1
  t0="$(date +%s.%N)"
  saver_before="$(cpu_ticks "$saver_pid")"
  xvfb_before="$(cpu_ticks "$xvfb_pid")"
  sleep "$running_seconds"
  t1="$(date +%s.%N)"
  local saver_after xvfb_after hwm
  saver_after="$(cpu_ticks "$saver_pid")"
  xvfb_after="$(cpu_ticks "$xvfb_pid")"
  hwm="$(awk '/^VmHWM:/ { print $2 }' "/proc/$saver_pid/status")"
  stop_pid "$saver_pid"
  saver_pid=""
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""

  awk -v screen="$1" -v runs="$runs" -v startup="$startup" -v all="${times[*]}" \
      -v sb="$saver_before" -v sa="$saver_after" -v xb="$xvfb_before" -v xa="$xvfb_after" \
      -v t0="$t0" -v t1="$t1" -v hz="$clock_ticks" -v hwm="$hwm" 'BEGIN {
    wall = t1 - t0
    printf "%s\n", screen
    printf "  exec to mapped window: median %.1f ms over %d runs (%s)\n", startup, runs, all
    printf "  CPU over %.1f s running: tarv %.4f s/s, Xvfb %.4f s/s\n", wall, (sa - sb) / hz / wall, (xa - xb) / hz / wall
    printf "  tarv peak RSS (VmHWM): %.1f MiB\n", hwm / 1024
  }'
}

echo "tarv saver benchmark: $tarv"
echo "host: $(nproc) CPUs, $(uname -sr)"
for screen in 800x600 1920x1080; do bench_screen "$screen"; done
