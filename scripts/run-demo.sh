#!/usr/bin/env bash
# Installs and builds what the show needs (the programs and the data set),
# then runs the windowed demo in its data folder.
# With no display (no DISPLAY set) it runs under a virtual X server and says so.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh" run
cd "$here/build/data"
program=vorexwin
if [ -z "${DISPLAY:-}" ]; then
  echo "No display found: running $program under a virtual X server (Xvfb); nothing will be visible."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$here/build/$program"
fi
exec "$here/build/$program"
