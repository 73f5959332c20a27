#!/usr/bin/env bash
# Ctrl+C, a session manager's stop and a closed terminal: SIGINT, SIGTERM and
# SIGHUP end either program within a second of arriving, while the show runs,
# and the process ends killed by that signal (status 128 + N in the shell),
# with nothing on standard error (under the sanitizers: no report either).
set -u
bin="${VOREX_BINARY_DIR:?}"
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

for program in vorexwin vorex; do
  for signal in INT TERM HUP; do
    number=$(kill -l "$signal")
    log="$work/$program-$signal.log"
    err="$work/$program-$signal.err"
    # Started as a job of a shell whose SIGINT is not ignored, as from a
    # terminal (a background job of a script would start with it ignored).
    (cd "$run_dir" && trap - INT && exec "$bin/$program") > "$log" 2> "$err" &
    pid=$!
    # The first frame follows the music's start line.
    for _ in $(seq 1 1200); do grep -q '^Playing MP3' "$log" && break; sleep 0.05; done
    if ! grep -q '^Playing MP3' "$log"; then
      fail "$program never started its show"
      kill -9 "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      continue
    fi
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "$program ended before SIG$signal"
    sent=$(now_ms)
    kill -s "$signal" "$pid"
    while kill -0 "$pid" 2>/dev/null && [ $(($(now_ms) - sent)) -lt 5000 ]; do sleep 0.01; done
    took=$(($(now_ms) - sent))
    if kill -0 "$pid" 2>/dev/null; then
      fail "$program still running 5 s after SIG$signal"
      kill -9 "$pid"
    elif [ "$took" -gt 1000 ]; then
      fail "$program took $took ms to end on SIG$signal"
    fi
    wait "$pid"
    status=$?
    echo "$program SIG$signal: status $status after $took ms"
    [ "$status" -eq $((128 + number)) ] || fail "$program ended on SIG$signal with status $status, not $((128 + number))"
    [ ! -s "$err" ] || fail "$program wrote to standard error on SIG$signal: $(head -c 300 "$err")"
    grep -q '^YO!' "$log" && fail "$program left its main loop on SIG$signal"
  done
done

# Started under nohup (SIGHUP ignored), a closed terminal does not end the
# show; SIGTERM still does.
log="$work/nohup.log"
(cd "$run_dir" && exec nohup "$bin/vorexwin") > "$log" 2> "$work/nohup.err" &
pid=$!
for _ in $(seq 1 1200); do grep -q '^Playing MP3' "$log" && break; sleep 0.05; done
sleep 1
kill -s HUP "$pid"
sleep 1
if kill -0 "$pid" 2>/dev/null; then
  kill -s TERM "$pid"
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
  kill -0 "$pid" 2>/dev/null && { fail "vorexwin under nohup ignored SIGTERM"; kill -9 "$pid"; }
  wait "$pid"
  status=$?
  [ "$status" -eq 143 ] || fail "vorexwin under nohup ended on SIGTERM with status $status"
else
  fail "vorexwin under nohup ended on SIGHUP"
  wait "$pid"
fi

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]
