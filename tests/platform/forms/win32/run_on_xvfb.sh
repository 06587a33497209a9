#!/bin/sh
# Runs a GoogleTest program for Windows under Wine on a private Xvfb
# (800 x 600) with openbox, and ends both with it: Wine's windows need an X
# display. The program runs on a Wine desktop of its own, whose window is
# made on this display (the prefix's default desktop may have been made
# without one); the desktop does not pass the program's status on, so the
# status comes from the program's XML report: non-zero when a test failed
# or the program ended before writing it.
# Usage: run_on_xvfb.sh <wine> <program.exe> [arguments]
set -eu
wine="$1"
shift
wm=""
server=""
fifo_dir="$(mktemp -d)"
trap 'kill $wm $server 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT
# Xvfb picks a free display and writes its number here.
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$fifo_dir/display" 2>/dev/null &
server=$!
read -r number <"$fifo_dir/display"
export DISPLAY=":$number"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# openbox manages the screen once it owns the window manager's selection.
for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
program="$1"
shift
"$wine" explorer /desktop="tarv-test-$number,800x600" "$program" --gtest_output="xml:Z:$fifo_dir/report.xml" "$@"
if [ ! -s "$fifo_dir/report.xml" ]; then
  echo "run_on_xvfb.sh: $program ended without its report" >&2
  exit 1
fi
summary="$(grep -m1 '<testsuites ' "$fifo_dir/report.xml")"
case "$summary" in
  *' failures="0"'*' errors="0"'*) exit 0 ;;
  *) echo "run_on_xvfb.sh: $summary" >&2; exit 1 ;;
esac
