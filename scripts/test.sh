#!/usr/bin/env bash
# Sets everything up, then builds and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
ctest --test-dir "$here/build" --output-on-failure -j2 --timeout 900
