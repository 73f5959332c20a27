#!/usr/bin/env bash
# Runs the browser tests against a built page:
#   bash platforms/web/tests/run.sh [NATIVE_BUILD [WEB_BUILD]]   (default build, build-web)
# The desktop build gives what the page is compared with: the start-up log
# of vorexwin, and the offscreen host's frames (run.mjs runs vorexframes).
# The server's tests (serve_test.mjs), the check of the page's value numbers
# against the program's (values_test.mjs) and the browser tests each end
# with the line "N passed, N failed".
set -u
here="$(cd "$(dirname "$0")/../../.." && pwd)"
native="$(cd "${1:-$here/build}" && pwd)"
web="$(cd "${2:-$here/build-web}" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The server's own tests and the values' check need neither the page nor a
# browser: they run first, and their failure fails the run whatever follows.
node "$here/platforms/web/tests/serve_test.mjs"
serve_status=$?
node "$here/platforms/web/tests/values_test.mjs"
values_status=$?

fail_all() { echo "$1"; echo "0 passed, 1 failed"; exit 1; }
[ -f "$web/vorex.html" ] || fail_all "no page in $web"
[ -x "$native/vorexwin" ] && [ -x "$native/tools/frames/vorexframes" ] || fail_all "vorexwin and vorexframes are not built in $native"

if [ ! -d "$here/platforms/web/tests/node_modules/playwright-core" ]; then
  (cd "$here/platforms/web/tests" && npm ci --no-audit --no-fund --loglevel=error) || fail_all "npm ci failed"
fi

# The desktop's start-up log: the program runs until it has started its
# music (however long a busy machine takes to load), under its own X server,
# with SDL's silent output; a stop signal then ends it.
export native work
(cd "$native/data" && SDL_AUDIODRIVER=dummy bash "$here/tests/support/with_xvfb.sh" bash -c '
  source "$0"
  "$native/vorexwin" > "$work/desktop.log" 2>&1 &
  wait_for 300 logged "^Playing MP3" "$work/desktop.log"
  kill -s TERM $! 2> /dev/null
  wait $!
  true' "$here/tests/support/waits.sh")
grep -q '^Playing MP3' "$work/desktop.log" || fail_all "the desktop program did not start: $(head -c 2000 "$work/desktop.log")"

cd "$here/platforms/web/tests"
VOREX_WEB_BUILD="$web" VOREX_DESKTOP_LOG="$work/desktop.log" VOREX_NATIVE_BUILD="$native" VOREX_WORK="$work" \
  node run.mjs
browser_status=$?
[ "$serve_status" -eq 0 ] || echo "the server's tests failed"
[ "$values_status" -eq 0 ] || echo "the page's value numbers differ from the program's"
[ "$serve_status" -eq 0 ] && [ "$values_status" -eq 0 ] && exit "$browser_status"
exit 1
