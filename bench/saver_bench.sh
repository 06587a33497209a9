#!/usr/bin/env bash
# Measures the running saver side by side with what it is compared to, in
# one run, interleaved: every round runs each program once on a fresh
# private Xvfb, so that a busy moment of the machine hits all of them alike.
#
#   programs: the plain-Xlib floor (three 85 x 78 sprites at 20 frames a
#   second; XPutImage, and server-side pixmaps with XCopyArea), a minimal
#   Qt Widgets window, tarv /S, tarv /S with the unlock dialog open
#   (protection on, the dialog opened by a key; at the first screen size
#   only) and tarv /P in a 152 x 112 host window (first size only).
#   measures (tarv-bench-measure): exec to mapped window and to the first
#   frame; in the steady state, from SETTLE seconds after the first frame
#   (after the dialog opened), client and X server CPU in % of one core,
#   the client's wake-ups per second, its peak RSS; apart, the start-up's
#   cost: client and server CPU in ms from exec to the steady state.
#   Medians over the rounds, then the ratios to the floor and to minimal Qt.
#
#   bench/saver_bench.sh [build dir]          (default: build/)
#   environment: RUNS (rounds, default 5), SECONDS_RUNNING (default 20),
#                SETTLE (seconds before the steady state, default 3),
#                SIZES (default "800x600 1920x1080"),
#                BASELINE (another tarv binary, measured as "baseline /S"),
#                ONLY (a regular expression: only the programs it matches)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${RUNS:-5}"
seconds="${SECONDS_RUNNING:-20}"
settle="${SETTLE:-3}"
read -r -a sizes <<<"${SIZES:-800x600 1920x1080}"
tarv="$build/app/tarv"
measure="$build/bench/tarv-bench-measure"
for tool in "$tarv" "$measure" "$build/bench/tarv-bench-floor" "$build/bench/tarv-bench-minimal-qt" \
            "$build/bench/tarv-bench-protect" "$build/bench/tarv-preview-host"; do
  [[ -x "$tool" ]] || { echo "saver_bench: $tool is missing; build $build first" >&2; exit 2; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/tarv-bench-XXXXXX")"
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$root/bench/bench_common.sh"
# Each case has a configuration folder of its own: the protected one has a
# password and the flag on.
mkdir -p "$HOME/plain" "$HOME/protected/tarv"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"ScreenSaveUsePassword"=dword:00000001\n' \
  >"$HOME/protected/tarv/registry.reg"
XDG_CONFIG_HOME="$HOME/protected" "$build/bench/tarv-bench-protect" bench

stop_xvfb() {
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}


# name|first size only|config|title|probe|key opens|command...
# (title and probe "-": not timed; a command run by the preview host is
# measured as the host's child)
cases=(
  "floor XPutImage|0|plain|tarv bench floor|20,30||$build/bench/tarv-bench-floor put"
  "floor XCopyArea|0|plain|tarv bench floor|20,30||$build/bench/tarv-bench-floor copy"
  "minimal Qt|0|plain|tarv bench minimal Qt|100,100||$build/bench/tarv-bench-minimal-qt"
  "tarv /S|0|plain|Tarv Screensaver Main Form|268,506||$tarv /S"
  "tarv /S, dialog open|1|protected|Tarv Screensaver Main Form|268,506|KESELAMATAN|$tarv /S"
)
# Another tarv, such as a build of an earlier commit, side by side.
if [[ -n "${BASELINE:-}" ]]; then
  cases+=("baseline /S|0|plain|Tarv Screensaver Main Form|268,506||$BASELINE /S"
          "baseline /S, dialog open|1|protected|Tarv Screensaver Main Form|268,506|KESELAMATAN|$BASELINE /S")
fi
cases+=("tarv /P|1|plain|-|-||$build/bench/tarv-preview-host 152 112 $((seconds + 30)) -- $tarv /P")

results="$work/results"
echo "tarv saver benchmark: $build, $runs rounds of $seconds s after $settle s of start-up, sizes ${sizes[*]}"
echo "host: $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg), $(uname -sr)"
for round in $(seq "$runs"); do
  for size in "${sizes[@]}"; do
    for entry in "${cases[@]}"; do
      IFS='|' read -r name first_only config title probe key command <<<"$entry"
      [[ "$first_only" == 1 && "$size" != "${sizes[0]}" ]] && continue
      [[ -n "${ONLY:-}" && ! "$name" =~ $ONLY ]] && continue
      start_xvfb "$size"
      args=(--server "$xvfb_pid" --seconds "$seconds" --settle "$settle" --title "$title" --probe "$probe")
      [[ -n "$key" ]] && args+=(--key-opens "$key")
      [[ "$command" == *tarv-preview-host* ]] && args+=(--child)
      read -r -a program <<<"$command"
      line="$(XDG_CONFIG_HOME="$HOME/$config" "$measure" "${args[@]}" -- "${program[@]}" || true)"
      stop_xvfb
      echo "  round $round $size $name: $line" >&2
      [[ "$line" == map_ms=* ]] && echo "$name|$size|$line" >>"$results"
    done
  done
done

# Medians per program and size, then the ratios.
awk -F'|' -v sizes="${sizes[*]}" '
  function median(list,   n, v, i, j, t) {
    n = split(list, v, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  {
    key = $1 "|" $2
    if (!(key in seen)) { seen[key] = 1; order[++count] = key }
    n = split($3, kv, " ")
    for (i = 1; i <= n; i++) { split(kv[i], p, "="); values[key, p[1]] = values[key, p[1]] " " p[2] }
  }
  END {
    printf "\nsteady state; start-up apart (CPU ms from exec to the steady state)\n"
    printf "%-22s %-10s %9s %9s %9s %9s %9s %9s %9s %9s %9s\n", "program", "screen", "client %", "server %", "sum %", "wake/s", "RSS MB", "map ms", "frame ms", "start c", "start s"
    for (k = 1; k <= count; k++) {
      key = order[k]; split(key, ks, "|")
      c = median(values[key, "client"]); s = median(values[key, "server"])
      m[key, "sum"] = c + s; m[key, "rss"] = median(values[key, "rss_kb"]) / 1024
      m[key, "frame"] = median(values[key, "frame_ms"])
      printf "%-22s %-10s %9.3f %9.3f %9.3f %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f\n", ks[1], ks[2], c, s, c + s,
             median(values[key, "wakeups"]), m[key, "rss"], median(values[key, "map_ms"]), m[key, "frame"],
             median(values[key, "start_client_ms"]), median(values[key, "start_server_ms"])
    }
    split(sizes, sz, " ")
    printf "\nratios (client + server CPU; start-up and memory against minimal Qt)\n"
    for (i = 1; i in sz; i++) {
      z = sz[i]; floor = m["floor XPutImage|" z, "sum"]; qt = "minimal Qt|" z; s = "tarv /S|" z
      if (floor > 0 && (s, "sum") in m) printf "  %-10s tarv /S / floor XPutImage       %6.2f  (goal <= 1.3)\n", z, m[s, "sum"] / floor
      if (m[qt, "frame"] > 0 && (s, "frame") in m) printf "  %-10s tarv /S / minimal Qt, first frame %4.2f  (goal <= 1.5)\n", z, m[s, "frame"] / m[qt, "frame"]
      if (m[qt, "rss"] > 0 && (s, "rss") in m) printf "  %-10s tarv /S / minimal Qt, peak RSS   %4.2f  (goal <= 1.2)\n", z, m[s, "rss"] / m[qt, "rss"]
    }
    a = "tarv /S|" sz[1]; b = "tarv /S|" sz[2]
    if (sz[2] != "" && m[a, "sum"] > 0) printf "  tarv /S %s / %s                  %6.2f  (flat: about 1)\n", sz[2], sz[1], m[b, "sum"] / m[a, "sum"]
    d = "tarv /S, dialog open|" sz[1]
    if (m[a, "sum"] > 0 && (d, "sum") in m) printf "  %-10s dialog open / tarv /S          %6.2f  (goal <= 1.5)\n", sz[1], m[d, "sum"] / m[a, "sum"]
    pv = "tarv /P|" sz[1]
    if (m[a, "sum"] > 0 && (pv, "sum") in m) printf "  %-10s tarv /P / tarv /S              %6.2f  (goal <= 1)\n", sz[1], m[pv, "sum"] / m[a, "sum"]
  }' "$results"
