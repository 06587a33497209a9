# For the benchmarks: a private home, a private Xvfb server and
# the readings of /proc. Needs $root, $tarv and $work (a scratch folder);
# sets xvfb_pid.

# The program runs with a private home, so that nothing of the user's is
# read or written.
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

bench_helper() {  # $1: helper name, $2: its source in bench/; prints its path
  # From the build tree next to tarv, or built here.
  local built
  built="$(dirname "$(dirname "$tarv")")/bench/$1"
  if [[ -x "$built" ]]; then
    echo "$built"
  else
    c++ -O2 -std=c++20 -o "$work/$1" "$root/bench/$2" -lX11 && echo "$work/$1"
  fi
}
