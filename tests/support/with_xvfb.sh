#!/usr/bin/env bash
# Runs a command with its own private X server and stops that server by its
# process id afterwards, whatever the command's outcome.
set -u
display=""
for n in $(seq 90 400); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }
Xvfb ":${display}" -screen 0 1280x1024x24 -nolisten tcp -noreset +extension GLX >/dev/null 2>&1 &
xpid=$!
trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null' EXIT
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${display}" ] && break
  if ! kill -0 "$xpid" 2>/dev/null; then
    # Lost a race for the display number: try again with another one.
    exec bash "$0" "$@"
  fi
  sleep 0.05
done
export DISPLAY=":${display}"
"$@"
