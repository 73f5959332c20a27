# Waiting in the whole-program scripts: for a condition, with a generous
# deadline, never for a fixed time, so that a busy machine only makes a run
# longer. Sourced by the scripts.

# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds; fails when
# SECONDS of wall-clock time pass first.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# running PID: the process has not ended.
running() { kill -0 "$1" 2> /dev/null; }

# ended PID: the process has ended.
ended() { ! kill -0 "$1" 2> /dev/null; }

# wait_end PID SECONDS: waits until the process has ended; fails when it is
# still running after SECONDS.
wait_end() { wait_for "$2" ended "$1"; }

# logged PATTERN FILE: the file has a line matching the extended pattern.
logged() { grep -a -q -E "$1" "$2"; }
