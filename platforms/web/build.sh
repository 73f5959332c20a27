#!/usr/bin/env bash
# The show as a web page: installs what is needed (Debian packages, with
# sudo when not root), makes the data set with the desktop build's data tool,
# builds the page into build-web/ and serves it on 127.0.0.1.
#   bash platforms/web/build.sh            build, then serve (PORT, default 8014)
#   bash platforms/web/build.sh build      build only
# The page is static files: build-web/vorex.html, vorex.js, vorex.wasm,
# vorex.data and script/ (and x4/) can go on any web host.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$here"

# emcc's own JavaScript tools need Debian's node modules (acorn).
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# The packages, and the data set from the desktop build's data tool (only
# that target).
bash scripts/setup.sh web

emcmake cmake -S platforms/web -B build-web -DCMAKE_BUILD_TYPE=Release -DVOREX_DATA_DIR="$here/build/data" > /dev/null
cmake --build build-web -j"$(nproc)"

[ "${1:-serve}" = build ] && exit 0
exec node platforms/web/serve.mjs build-web "${PORT:-8014}"
