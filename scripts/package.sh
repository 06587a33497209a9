#!/usr/bin/env bash
# Builds the Debian package tarv_<version>_<arch>.deb from a Release build
# in build-package/ (TARV_PACKAGE_BUILD_DIR moves it), so that build/ is left
# as it is, and puts it into $TARV_PACKAGE_DIR (default build/). Prints the
# package's path as its last line.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARV_PACKAGE_BUILD_DIR:-$root/build-package}"
out="${TARV_PACKAGE_DIR:-$root/build}"
TARV_SETUP_ONLY=1 "$root/scripts/setup.sh"

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Debian's compiler and linker flags, all of its hardening among them (the
# saver is a lock screen), and its optimisation (-O2) in place of CMake's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARV_TESTS=OFF "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j"${TARV_JOBS:-$(nproc)}"
mkdir -p "$out"
# fakeroot: the files in the package belong to root, whoever builds it.
(cd "$build" && fakeroot cpack -G DEB -B "$build/cpack" >/dev/null)
package="$(ls -t "$build"/cpack/tarv_*.deb | head -n 1)"
mv -f "$package" "$out/"
echo "$out/$(basename "$package")"
