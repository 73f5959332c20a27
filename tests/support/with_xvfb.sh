#!/usr/bin/env bash
# Runs a command with its own private X server and stops that server by its
# process id afterwards, whatever the command's outcome. The server picks a
# free display number itself (-displayfd), so parallel tests never share one.
set -u
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset +extension GLX \
  3>"$fifo_dir/display" >/dev/null 2>&1 &
xpid=$!
trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; rm -rf "$fifo_dir"' EXIT
display=""
read -r -t 30 display < "$fifo_dir/display"
if [ -z "$display" ]; then
  echo "the virtual X server did not start"
  exit 1
fi
export DISPLAY=":${display}"
"$@"
