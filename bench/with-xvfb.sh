#!/bin/sh
# Runs a command with a virtual X display of its own, the X server pinned to one CPU.
#   XVFB_CPU  CPU the X server is pinned to (default: 1)
set -eu

# A display number nobody holds.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
taskset -c "${XVFB_CPU:-1}" Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT INT TERM
tries=0
while [ ! -e "/tmp/.X11-unix/X$display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "with-xvfb.sh: Xvfb did not start on :$display" >&2
        exit 1
    fi
    sleep 0.1
done

DISPLAY=":$display" "$@"
