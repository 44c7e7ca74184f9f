#!/bin/sh
# Runs a command with a virtual X display of its own, the X server pinned to one CPU. The server
# picks a free display number itself, so that runs side by side never take the same one.
#   XVFB_CPU  CPU the X server is pinned to (default: 1)
set -eu

fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
taskset -c "${XVFB_CPU:-1}" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
    3>"$fifo_dir/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT INT TERM
display=$(timeout 20 head -n 1 "$fifo_dir/display" || true)
if [ -z "$display" ]; then
    echo "with-xvfb.sh: Xvfb did not start" >&2
    exit 1
fi

status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
