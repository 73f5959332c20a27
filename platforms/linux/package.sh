#!/usr/bin/env bash
# Builds the Debian package vorex_<version>_amd64.deb: the programs, the tools
# a user runs and the data set, without the tests and benchmarks. The build
# goes into build-package/ (VOREX_PACKAGE_BUILD to change it) and the package
# into the folder given (default: the top of the checkout).
#   bash platforms/linux/package.sh [FOLDER]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(realpath -m "${1:-$here}")"
build="$(realpath -m "${VOREX_PACKAGE_BUILD:-$here/build-package}")"
bash "$here/scripts/setup.sh" package

mkdir -p "$build" "$out"
# One package build at a time in a build folder: the tests make two at once.
exec 9> "$build/package.lock"
flock 9

# Debian's hardening flags on top of the release build. They name the
# current folder (-ffile-prefix-map): taken from the top of the checkout, they
# stay the same wherever this is called from and nothing is rebuilt for it.
cd "$here"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DVOREX_TESTS=OFF -DVOREX_BENCH=OFF -DVOREX_FUZZ=OFF -DVOREX_SANITIZE=OFF \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" > "$build/configure.log" ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/vorex_*.deb
(cd "$build" && cpack -G DEB > cpack.log) || { cat "$build/cpack.log"; exit 1; }
for deb in "$build"/vorex_*.deb; do
  cp "$deb" "$out/"
  echo "package: $out/$(basename "$deb")"
done
