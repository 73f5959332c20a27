#!/usr/bin/env bash
# The leak check of the whole programs catches a leak of the project's own.
# vorexwin_planted_leak is vorexwin that, with VOREX_PLANT_LEAK set, loses one
# block of 4321 bytes in its first frame, inside GLUT's display callback like
# every allocation the show makes on its way. Both runs go through the whole
# show on the real data set (clock sped up) and end at 202 s:
# - without the variable: status 0 and nothing on standard error, so the
#   suppressions cover every leak of the libraries;
# - with it: the leak check reports exactly that block, from the planted
#   function, as the one leak, and the run fails.
# Sanitizer build only: the release build has no leak check at exit.
set -u
bin="${VOREX_BINARY_DIR:?}"
program="$bin/tests/vorexwin_planted_leak"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ -x "$program" ] || { echo "FAIL: $program is not built"; exit 1; }
if ! nm -D "$program" 2> /dev/null | grep -q '__asan_init'; then
  echo "skipped: $program is not a sanitizer build"
  exit 77
fi
case ":${ASAN_OPTIONS:-}:" in
  *:detect_leaks=0:*)
    echo "FAIL: the leak check is turned off (ASAN_OPTIONS=$ASAN_OPTIONS)"
    exit 1
    ;;
esac
[ -f "$bin/data/data.txt" ] || { echo "FAIL: no data set in $bin/data"; exit 1; }
# libfaketime goes into LD_PRELOAD ahead of a sanitizer build's runtime.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# run NAME [VARIABLE=VALUE ...]: the whole show, 202 s in a few seconds.
run() {
  local name="$1"
  shift
  (cd "$bin/data" && exec timeout 300 env "$@" faketime -f '+0 x50' "$program") \
    > "$work/$name.log" 2> "$work/$name.err"
}

run clean
status=$?
[ "$status" -eq 0 ] || fail "the clean run ended with status $status"
[ ! -s "$work/clean.err" ] || fail "the clean run wrote to standard error: $(head -c 3000 "$work/clean.err")"
grep -q '^Building normals\.\.\.$' "$work/clean.log" || fail "the clean run did not build the models"

run planted VOREX_PLANT_LEAK=1
status=$?
err="$work/planted.err"
[ "$status" -ne 0 ] || fail "the run with a planted leak ended with status 0"
[ "$status" -ne 124 ] || fail "the run with a planted leak did not end within 300 s"
grep -q '^Building normals\.\.\.$' "$work/planted.log" || fail "the planted run did not build the models"
grep -q 'ERROR: LeakSanitizer: detected memory leaks' "$err" || fail "no leak report: $(head -c 2000 "$err")"
grep -q '^Direct leak of 4321 byte(s) in 1 object(s) allocated from:$' "$err" ||
  fail "the planted block is not reported: $(head -c 2000 "$err")"
# Its stack: the planted function, called from GLUT's display callback.
stack=$(sed -n '/^Direct leak of 4321 byte/,/^$/p' "$err")
echo "$stack" | grep -q ' in [^ ]*plantLeak' || fail "the report does not name plantLeak: $stack"
echo "$stack" | grep -q 'libglut\.so' || fail "the report does not pass through GLUT: $stack"
# Nothing else leaked: the summary counts the planted block alone.
grep -q 'SUMMARY: AddressSanitizer: 4321 byte(s) leaked in 1 allocation(s)\.' "$err" ||
  fail "other leaks reported besides the planted one: $(grep SUMMARY "$err")"

[ "$failures" -eq 0 ] || { echo "--- planted run's standard error"; head -c 4000 "$err"; }
echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]
