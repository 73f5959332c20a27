#!/usr/bin/env bash
# Ctrl+C, a session manager's stop and a closed terminal: SIGINT, SIGTERM and
# SIGHUP end either program while the show runs, long before the show would
# end by itself, and the process ends killed by that signal (status 128 + N in
# the shell), with nothing on standard error (under the sanitizers: no report
# either). How soon it ends is printed; the deadline is generous so that a
# busy machine cannot fail the run.
set -u
bin="${VOREX_BINARY_DIR:?}"
source "${VOREX_SOURCE_DIR:?}/tests/support/waits.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if [ -f "$bin/data/data.txt" ]; then
  run_dir="$bin/data" # the real data set: the music plays while the signal comes
else
  run_dir="$work/empty" # every file missing: the frame cycle runs all the same
  mkdir "$run_dir"
fi

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# start_show PID LOG: waits until the show runs (the music started, the window
# shown); fails when it does not within the deadline.
start_show() {
  wait_for 300 logged '^Playing MP3' "$2" || return 1
  timeout 300 xdotool search --sync --onlyvisible --name '^vorex$' > /dev/null 2>&1 || return 1
  running "$1"
}

for program in vorexwin vorex; do
  for signal in INT TERM HUP; do
    number=$(kill -l "$signal")
    log="$work/$program-$signal.log"
    err="$work/$program-$signal.err"
    # Started as a job of a shell whose SIGINT is not ignored, as from a
    # terminal (a background job of a script would start with it ignored).
    (cd "$run_dir" && trap - INT && exec "$bin/$program") > "$log" 2> "$err" &
    pid=$!
    # The frame cycle follows the music's start line.
    if ! start_show "$pid" "$log"; then
      fail "$program never started its show"
      kill -9 "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      continue
    fi
    sent=$(now_ms)
    kill -s "$signal" "$pid"
    # Far less than the 202 s the show would run by itself.
    if ! wait_end "$pid" 60; then
      fail "$program still running 60 s after SIG$signal"
      kill -9 "$pid"
    fi
    took=$(($(now_ms) - sent))
    wait "$pid"
    status=$?
    echo "$program SIG$signal: status $status after $took ms"
    [ "$status" -eq $((128 + number)) ] || fail "$program ended on SIG$signal with status $status, not $((128 + number))"
    [ ! -s "$err" ] || fail "$program wrote to standard error on SIG$signal: $(head -c 300 "$err")"
    grep -q '^YO!' "$log" && fail "$program left its main loop on SIG$signal"
  done
done

# Started under nohup (SIGHUP ignored), a closed terminal does not end the
# show; SIGTERM still does. An ignored signal is dropped as it is sent, so a
# SIGTERM sent right after it is the only one the program sees: ended by it
# (status 143), not by SIGHUP (129). The kernel's own record says the same.
log="$work/nohup.log"
(cd "$run_dir" && exec nohup "$bin/vorexwin") > "$log" 2> "$work/nohup.err" &
pid=$!
if start_show "$pid" "$log"; then
  ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$pid/status")
  [ $((0x${ignored:-0} & (1 << ($(kill -l HUP) - 1)))) -ne 0 ] ||
    fail "vorexwin under nohup does not ignore SIGHUP (SigIgn $ignored)"
  kill -s HUP "$pid"
  kill -s TERM "$pid" 2>/dev/null || fail "vorexwin under nohup ended on SIGHUP"
  wait_end "$pid" 60 || { fail "vorexwin under nohup ignored SIGTERM"; kill -9 "$pid"; }
  wait "$pid"
  status=$?
  [ "$status" -eq 143 ] || fail "vorexwin under nohup ended with status $status, not by SIGTERM (143)"
else
  fail "vorexwin under nohup never started its show"
  kill -9 "$pid" 2>/dev/null
  wait "$pid"
fi

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]
