#!/usr/bin/env bash
# Builds the Debian package vorex_<version>_amd64.deb: the programs, the tools
# a user runs and the data set, without the tests and benchmarks. The build
# goes into build-package/ (VOREX_PACKAGE_BUILD to change it) and the package
# into the folder given (default: the top of the checkout).
#   bash platforms/linux/package.sh [FOLDER]
# VOREX_PACKAGE_FROM=DIR packs a release build configured already (the tests'
# build/) instead: what is built there is brought up to date and packed as it
# is, so nothing is compiled twice. A folder that is no such build, with the
# same flags (a sanitizer build, say), is passed over, with a word, for the
# package's own build.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(realpath -m "${1:-$here}")"
build="$(realpath -m "${VOREX_PACKAGE_BUILD:-$here/build-package}")"
bash "$here/scripts/setup.sh" package
cd "$here"
source platforms/linux/release_flags.sh

# A folder packed as it is must hold what the package is made of: a release
# build of these sources without the sanitizer, with the tools (they make the
# data set and the icons) and the offscreen host (the capture tool runs on it),
# and the package's compiler flags.
from=""
if [ -n "${VOREX_PACKAGE_FROM:-}" ]; then
  from="$(realpath -m "$VOREX_PACKAGE_FROM")"
  cache="$from/CMakeCache.txt"
  sources="$(cd "$here" && pwd -P)"
  for setting in CMAKE_HOME_DIRECTORY="$sources" CMAKE_BUILD_TYPE=Release VOREX_SANITIZE=OFF VOREX_TOOLS=ON \
    VOREX_OFFSCREEN=ON "${release_flags[@]#-D}"; do
    value=$(sed -n "s/^${setting%%=*}:[A-Z]*=//p" "$cache" 2> /dev/null || true)
    if [ "$value" != "${setting#*=}" ]; then
      echo "$from is not packed as it is (it has ${setting%%=*}='$value'): building in $build"
      from=""
      break
    fi
  done
fi
[ -z "$from" ] || build="$from"

mkdir -p "$build" "$out"
# One package at a time from a build folder.
exec 9> "$build/package.lock"
flock 9

if [ -n "$from" ]; then
  echo "packing the build in $from"
else
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DVOREX_TESTS=OFF -DVOREX_BENCH=OFF -DVOREX_FUZZ=OFF -DVOREX_SANITIZE=OFF \
    "${release_flags[@]}" > "$build/configure.log" ||
    { cat "$build/configure.log"; exit 1; }
fi
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/vorex_*.deb
(cd "$build" && cpack -G DEB > cpack.log) || { cat "$build/cpack.log"; exit 1; }
for deb in "$build"/vorex_*.deb; do
  cp "$deb" "$out/"
  echo "package: $out/$(basename "$deb")"
done
