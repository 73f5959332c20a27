#!/usr/bin/env bash
# The show for Windows, cross-built on Debian 12: makes
# build-win/vorex-<version>-win64.zip with vorex.exe, vorexwin.exe, the SDL2
# and SDL2_mixer DLLs, the data set and a readme.
#   bash platforms/windows/build.sh
# Installs the mingw-w64 compilers and Wine when missing (with sudo when not
# root), makes the data set with the desktop build's data tool, and builds
# freeglut, SDL2 and SDL2_mixer for Windows from Debian's source packages,
# fetched through a sources list of its own beside them (the system's apt
# configuration is left alone). The libraries are kept: a second run
# builds only the show. VOREX_WINDOWS_BUILD changes the build folder;
# VOREX_WINDOWS_DEPS the folder the libraries are kept in (default
# build-win/deps): a folder outside the checkout serves every clone, and a
# library is built again only when its Debian source version, its flags, the
# toolchain file or the cross compilers change.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$here"
out="$(realpath -m "${VOREX_WINDOWS_BUILD:-$here/build-win}")"
jobs="$(nproc)"

# --- the packages, and the data set made by the desktop build's data tool
# (VOREX_SET_UP=1: set up already, by setup.sh test, and build/ is left
# alone, as the test run builds this beside the tests that use build/)
[ "${VOREX_SET_UP:-0}" = 1 ] || bash scripts/setup.sh windows
[ -f build/data/data.txt ] || { echo "no data set in build/data"; exit 1; }

# --- Debian's sources of the libraries, through a private sources list
deps="$(realpath -m "${VOREX_WINDOWS_DEPS:-$out/deps}")"
sources="$deps/apt"
mkdir -p "$out" "$sources/lists/partial" "$sources/archives/partial" "$deps/src" "$deps/prefix"
# One run at a time builds on the kept libraries (clones may share them),
# until its programs are linked.
exec 8> "$deps/lock"
flock 8
# The archive the system installs from, its deb-src side.
uri=$(awk '/^URIs:/ && $2 !~ /security/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2> /dev/null || true)
[ -n "$uri" ] || uri=$(awk '$1 == "deb" && $0 !~ /security/ { print ($2 ~ /^\[/ ? $3 : $2); exit }' /etc/apt/sources.list 2> /dev/null || true)
[ -n "$uri" ] || uri=http://deb.debian.org/debian
cat > "$sources/src.sources" << EOF
Types: deb-src
URIs: $uri
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_private=(
  -o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$sources"
  -o Dir::State::lists="$sources/lists" -o Dir::Cache::archives="$sources/archives"
  -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User="$(id -un)"
)

# Each library: Debian's source package name, the CMake flags that build
# only what the show needs, and the file that shows it was installed.
declare -A flags=(
  [freeglut]="-DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF
    -DFREEGLUT_GLES=OFF -DINSTALL_PDB=OFF"
  # SDL's video stays: without it the DLL does not link on Windows.
  [libsdl2]="-DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
    -DSDL_VULKAN=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_RENDER_D3D=OFF -DSDL_CCACHE=OFF"
  # MP3 through the built-in decoder (dr_mp3), and WAV; nothing else.
  [libsdl2-mixer]="-DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON"
)
order=(freeglut libsdl2 libsdl2-mixer) # SDL2_mixer builds on SDL2

toolchain="$here/platforms/windows/toolchain.cmake"
compilers="$(dpkg-query -W -f='${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
  mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 2>&1 || true)"
# The archive's lists say which source version each library is now (only its
# index is fetched when nothing changed); without the network, the lists of
# the last run say it.
echo "=== the source packages' versions"
apt-get "${apt_private[@]}" -q update || compgen -G "$sources/lists/*Sources*" > /dev/null ||
  { echo "the archive's source lists could not be fetched"; exit 1; }
for name in "${order[@]}"; do
  stamp="$deps/$name.built"
  dsc=$(apt-get "${apt_private[@]}" source --print-uris "$name" | awk '$2 ~ /\.dsc$/ { print $2 }')
  [ -n "$dsc" ] || { echo "no source package $name in $uri"; exit 1; }
  fingerprint="$(cat "$toolchain"; echo "${flags[$name]}"; echo "$compilers"; echo "$dsc")"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$fingerprint" ]; then
    echo "=== $name: built before ($dsc)"
    continue
  fi
  echo "=== $name: fetching and building"
  rm -rf "$deps/src/$name"
  mkdir -p "$deps/src/$name"
  (cd "$deps/src/$name" && apt-get "${apt_private[@]}" -q source --download-only "$name" &&
    dpkg-source -q -x ./*.dsc tree)
  # shellcheck disable=SC2086 # the flags are words
  cmake -S "$deps/src/$name/tree" -B "$deps/src/$name/build" --toolchain "$toolchain" \
    -DVOREX_WINDOWS_PREFIX="$deps/prefix" -DCMAKE_INSTALL_PREFIX="$deps/prefix" \
    -DCMAKE_BUILD_TYPE=Release ${flags[$name]} > "$deps/src/$name/configure.log" ||
    { tail -40 "$deps/src/$name/configure.log"; exit 1; }
  cmake --build "$deps/src/$name/build" -j"$jobs" > "$deps/src/$name/build.log" ||
    { tail -40 "$deps/src/$name/build.log"; exit 1; }
  cmake --install "$deps/src/$name/build" > /dev/null
  # The licence texts go into the readme; the sources and the build tree are
  # not kept, only the build's logs.
  mkdir -p "$deps/licences/$name"
  for file in COPYING LICENSE.txt src/codecs/dr_libs/dr_mp3.h; do
    if [ -f "$deps/src/$name/tree/$file" ]; then cp "$deps/src/$name/tree/$file" "$deps/licences/$name/"; fi
  done
  ls "$deps/src/$name"/*.dsc | xargs -n1 basename > "$deps/licences/$name/source-package"
  rm -rf "$deps/src/$name/tree" "$deps/src/$name/build" "$deps/src/$name"/*.tar.*
  printf '%s' "$fingerprint" > "$stamp"
done

# --- the show
echo "=== vorex.exe, vorexwin.exe"
# CMake keeps where it found the libraries: a show configured on another
# folder of them is configured afresh.
configured=$(sed -n 's/^VOREX_WINDOWS_PREFIX:[A-Z]*=//p' "$out/show/CMakeCache.txt" 2> /dev/null || true)
[ "$configured" = "$deps/prefix" ] || rm -rf "$out/show"
cmake -S platforms/windows -B "$out/show" --toolchain "$toolchain" -DVOREX_WINDOWS_PREFIX="$deps/prefix" \
  -DCMAKE_BUILD_TYPE=Release > "$out/show-configure.log" || { cat "$out/show-configure.log"; exit 1; }
cmake --build "$out/show" -j"$jobs"

# --- the zip
version=$(sed -nE 's/^project\(vorex VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
name="vorex-$version-win64"
stage="$out/zip/$name"
rm -rf "$out/zip" "$out/$name.zip"
mkdir -p "$stage"
cp "$out/show/vorex.exe" "$out/show/vorexwin.exe" "$deps/prefix/bin/SDL2.dll" "$deps/prefix/bin/SDL2_mixer.dll" "$stage/"
x86_64-w64-mingw32-strip "$stage"/*.exe "$stage"/*.dll
# the data set beside the programs, with its subfolder of finer pictures (x4/)
cp -R build/data/* "$stage/"
bash platforms/windows/readme.sh "$version" "$deps/licences" | sed 's/$/\r/' > "$stage/readme.txt"
(cd "$out/zip" && zip -q -r -9 "$out/$name.zip" "$name")
echo "zip: $out/$name.zip ($(stat -c %s "$out/$name.zip") bytes)"
