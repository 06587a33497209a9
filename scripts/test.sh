#!/usr/bin/env bash
# Builds tarv and runs every test: the form tests on Qt's offscreen
# platform and the end-to-end tests on private Xvfb displays; then, when
# called without arguments, runs the Windows build's tests under Wine
# (scripts/build-windows.sh) and its programs on private displays under
# Wine (TARV_WINDOWS_TESTS=0 skips both), builds and
# checks the Debian package (scripts/package-test.sh) and runs each fuzz
# target for TARV_FUZZ_SECONDS (default 30; 0 skips them), so that a
# regression they find fails the run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARV_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"

# Every process of this run carries the marker in its environment, so that
# what the tests leave behind can be told from what others run on the
# machine at the same time.
export TARV_TEST_RUN="$$.$(date +%s%N)"

# The processes that carry the marker, except this script itself; one line
# each, "pid command". Builtins only: a helper would be counted too.
processesOfThisRun() {
  local dir pid entry command
  for dir in /proc/[0-9]*; do
    pid="${dir#/proc/}"
    [[ $pid == "$$" || $pid == "$BASHPID" ]] && continue
    local -a environment=() arguments=()
    mapfile -d '' environment 2>/dev/null <"$dir/environ" || continue
    for entry in "${environment[@]}"; do
      if [[ $entry == "TARV_TEST_RUN=$TARV_TEST_RUN" ]]; then
        mapfile -d '' arguments 2>/dev/null <"$dir/cmdline" || true
        command="${arguments[*]}"
        echo "$pid ${command:-?}"
        break
      fi
    done
  done
}

# Fails the run, naming and killing them, when processes of the run are
# there now that were not before ($1, as processesOfThisRun gave it).
failOnProcessesLeftSince() {
  local before="$1" after left
  after="$(processesOfThisRun)"
  left="$(comm -13 <(sort <<<"$before") <(sort <<<"$after") | sed '/^$/d')"
  echo "tarv: processes of the test run before the tests: $(grep -c . <<<"$before" || true), after: $(grep -c . <<<"$after" || true)"
  if [[ -n $left ]]; then
    echo "tarv: the tests left these processes behind (now killed):" >&2
    echo "$left" >&2
    kill -KILL $(cut -d' ' -f1 <<<"$left") 2>/dev/null || true
    exit 1
  fi
}

before="$(processesOfThisRun)"
# The tests bring their own session bus where they need one: the caller's
# is never theirs to use, and without one nothing may start one for them.
(
  unset DBUS_SESSION_BUS_ADDRESS
  cd "$build"
  # The tests under Wine need the Windows build, which comes next.
  TARV_WINDOWS_BUILD_DIR='' ctest --output-on-failure -j"$(nproc)" "$@"
)
failOnProcessesLeftSince "$before"

if (($# == 0)) && [[ ${TARV_WINDOWS_TESTS:-1} != 0 ]]; then
  before="$(processesOfThisRun)"
  "$root/scripts/build-windows.sh"
  # Then the Windows programs under Wine on private displays, driven as a
  # person would (the Linux build's tarv_wine_e2e_tests).
  (
    unset DBUS_SESSION_BUS_ADDRESS
    export TARV_WINDOWS_BUILD_DIR="${TARV_WINDOWS_BUILD_DIR:-$root/build-windows}"
    cd "$build"
    ctest --output-on-failure -L wine
  )
  failOnProcessesLeftSince "$before"
fi

if (($# == 0)); then
  "$root/scripts/package-test.sh"
fi

fuzz_seconds="${TARV_FUZZ_SECONDS:-30}"
if (($# == 0 && fuzz_seconds > 0)); then
  "$root/scripts/fuzz.sh" "$fuzz_seconds"
fi
