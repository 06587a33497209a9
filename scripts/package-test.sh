#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) into a folder of its own
# and checks it: no lintian error, and no warning that the README does not
# list; Depends names the package of every shared library the programs
# load, and apt can resolve them; the contents; then runs the packaged
# "tarv /S", unpacked, on a private Xvfb. Skipped, with a message, where
# the tools are missing.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
for tool in dpkg-deb dpkg-shlibdeps fakeroot lintian cpack readelf Xvfb xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "tarv: package test skipped: $tool is missing (scripts/setup.sh installs it)"
    exit 0
  fi
done

work="$(mktemp -d)"
xvfb=""
tarv=""
cleanUp() {
  [[ -n $tarv ]] && kill -KILL "$tarv" 2>/dev/null
  [[ -n $xvfb ]] && kill -TERM "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanUp EXIT
failures=0
fail() {
  echo "tarv: package test: $*" >&2
  failures=$((failures + 1))
}

deb="$(TARV_PACKAGE_DIR="$work" "$root/scripts/package.sh" | tail -n 1)"
echo "tarv: package test of $(basename "$deb")"
[[ $(basename "$deb") =~ ^tarv_[0-9][0-9.]*_$(dpkg --print-architecture)\.deb$ ]] ||
  fail "the file is not named tarv_<version>_<arch>.deb: $deb"

# lintian: no error; each warning named in the README.
report="$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' || true)"
[[ -n $report ]] && echo "$report"
grep -q '^E: ' <<<"$report" && fail "lintian reports errors"
while read -r tag; do
  grep -qF "\`$tag\`" "$root/README.md" || fail "lintian warns $tag, which the README does not list"
done < <(sed -n 's/^W: [^ ]* \([^ ]*\).*/\1/p' <<<"$report" | sort -u)

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
cd "$work/root"

# The contents: the programs, each with its manual page; the desktop
# entries, each starting a packaged program with a packaged icon; the
# autostart entry as a conffile; the icon sizes; copyright and changelog.
for program in tarv tarv-idle tarv-settings; do
  [[ -x usr/bin/$program ]] || fail "usr/bin/$program is missing"
done
for program in usr/bin/*; do
  [[ -f usr/share/man/man1/$(basename "$program").1.gz ]] || fail "$program has no manual page"
done
for size in 16 32 48 256; do
  [[ -f usr/share/icons/hicolor/${size}x$size/apps/tarv.png ]] || fail "no $size-pixel icon"
done
for entry in usr/share/applications/tarv.desktop usr/share/applications/tarv-settings.desktop \
  etc/xdg/autostart/tarv-idle.desktop; do
  if [[ ! -f $entry ]]; then
    fail "$entry is missing"
    continue
  fi
  exec="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
  [[ -x usr/bin/$exec ]] || fail "$entry starts $exec, which the package does not hold"
  icon="$(sed -n 's/^Icon=//p' "$entry")"
  [[ -f usr/share/icons/hicolor/32x32/apps/$icon.png ]] || fail "$entry names the icon $icon, which the package does not hold"
done
while read -r file; do
  grep -qx "/$file" "$work/control/conffiles" || fail "/$file is not a conffile"
done < <(find etc -type f)
for file in usr/share/doc/tarv/copyright usr/share/doc/tarv/changelog.gz; do
  [[ -f $file ]] || fail "$file is missing"
done

# Depends: the package of every library the programs need, as installed here.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "tarv: Depends: $depends"
dependedOn="$(sed 's/ *([^)]*)//g; s/ *[,|] */\n/g' <<<"$depends")"
libraries="$(ldconfig -p)"
while read -r library; do
  path="$(awk -v name="$library" '$1 == name && /x86-64|x32|AArch64|64bit/ {print $NF; exit}' <<<"$libraries")"
  [[ -z $path ]] && path="$(awk -v name="$library" '$1 == name {print $NF; exit}' <<<"$libraries")"
  # dpkg knows a library by the path its package gave, before or after
  # /lib became a link to /usr/lib.
  owner="$({ dpkg -S "$path" || dpkg -S "$(readlink -f "$path")"; } 2>/dev/null | head -n 1 | cut -d: -f1 || true)"
  if [[ -z $owner ]]; then
    fail "no package holds $library"
  elif ! grep -qxF "$owner" <<<"$dependedOn"; then
    fail "Depends lacks $owner, which holds $library"
  fi
done < <(for program in usr/bin/*; do readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; done | sort -u)
# apt finds every one of them (as "apt install ./tarv_....deb" would).
if apt-get install -s -q "$deb" >"$work/apt.txt" 2>&1; then
  :
else
  cat "$work/apt.txt" >&2
  fail "apt cannot install the package"
fi

# The packaged saver on a private Xvfb, with a private home and no bus.
exec {displayFd}<> <(:)
Xvfb -displayfd "$displayFd" -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 30 -u "$displayFd" display || fail "Xvfb did not start"
mkdir -p "$work/home/.config" "$work/home/runtime"
chmod 700 "$work/home/runtime"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/home/runtime" \
  DISPLAY=":$display" DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb \
  usr/bin/tarv /S >"$work/tarv.log" 2>&1 &
tarv=$!
shown=0
for _ in $(seq 100); do
  if DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | grep -q '"Tarv Screensaver Main Form"'; then
    shown=1
    break
  fi
  kill -0 "$tarv" 2>/dev/null || break
  sleep 0.1
done
((shown)) || fail "the packaged tarv /S showed no saver window: $(cat "$work/tarv.log")"
kill -0 "$tarv" 2>/dev/null || fail "the packaged tarv /S ended: $(cat "$work/tarv.log")"

if ((failures)); then
  echo "tarv: package test: $failures failed" >&2
  exit 1
fi
echo "tarv: package test passed"
