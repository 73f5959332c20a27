#!/usr/bin/env bash
# Installs the Debian 12 packages vorex needs, then builds into build/.
#   setup.sh run       for watching: the programs and the data set only
#   setup.sh package   for platforms/linux/package.sh, which builds by itself
#   setup.sh web       for platforms/web/build.sh: emscripten, Chromium and the
#                      data set (the page itself is built by build.sh)
#   setup.sh windows   for platforms/windows/build.sh: the mingw-w64 cross compilers,
#                      Wine and the data set (build.sh builds the rest)
#   setup.sh [test]    everything: the tools, tests, benchmarks and the
#                      browser tests too
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-test}"

# Building the programs, the tools and the data set; a virtual X server for
# machines without a display.
run_packages=(
  build-essential cmake pkg-config
  freeglut3-dev libglu1-mesa-dev libgl-dev libegl-dev libgl1-mesa-dri
  libsdl2-dev libsdl2-mixer-dev
  libfreetype-dev fonts-dejavu-core libmp3lame-dev libpng-dev
  xvfb xauth
)
# Building the Debian package (dpkg-shlibdeps works out its dependencies).
package_packages=(dpkg-dev)
# The tests, benchmarks and fuzzing, and the checks on the package.
test_packages=(
  clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  faketime xdotool x11-apps ffmpeg lame sox valgrind
  lintian desktop-file-utils man-db python3
)

# The web page and its tests: emscripten, and Chromium driven from Node.js.
# Node.js and npm come from Debian unless some other Node.js (which brings
# its own npm, and conflicts with Debian's) is there already.
web_packages=(emscripten chromium)
command -v node > /dev/null || web_packages+=(nodejs)
command -v npm > /dev/null || web_packages+=(npm)

# The Windows zip: Debian's cross compilers (the posix-thread variants, whose
# C++ runtime has std::thread), the tools that fetch and unpack Debian's
# source packages of the libraries, zip, and Wine for the tests.
windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
  dpkg-dev zip unzip wine
)

case "$mode" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  web) packages=("${run_packages[@]}" "${web_packages[@]}") ;;
  windows) packages=("${run_packages[@]}" "${windows_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
    "${windows_packages[@]}") ;;
  *)
    echo "usage: setup.sh [run|package|web|windows|test]"
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The release build has the package's flags (the package tests pack it).
source platforms/linux/release_flags.sh
case "$mode" in
  run | web | windows)
    # A fresh build folder leaves the tests and benchmarks out; one the tests
    # have set up keeps them, and only the show's targets are brought up to date.
    if [ -f build/CMakeCache.txt ]; then
      cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${release_flags[@]}"
    else
      cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVOREX_TESTS=OFF -DVOREX_BENCH=OFF "${release_flags[@]}"
    fi
    if [ "$mode" = run ]; then
      cmake --build build -j"$(nproc)" --target vorex vorexwin vorexdata_set
    else
      # The page and the zip carry the data set.
      cmake --build build -j"$(nproc)" --target vorexdata_set
    fi
    ;;
  test)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVOREX_TESTS=ON -DVOREX_BENCH=ON "${release_flags[@]}"
    cmake --build build -j"$(nproc)"
    ;;
esac
