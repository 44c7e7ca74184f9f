#!/bin/sh
# Builds the bunnymark, gives it a virtual X display and runs it. Extra arguments go to the
# benchmark (--sprites N, --repeats R, --frames F, --cpus LIST, --snapshots DIR).
#   BUILD_DIR       build tree (default: build/default)
#   BUNNYMARK_CPUS  CPUs the runs are pinned to (default: 3)
#   XVFB_CPU        CPU the X server is pinned to (default: 1)
#   LP_NUM_THREADS  llvmpipe's rasteriser threads (default: 0, drawing in the calling thread;
#                   give BUNNYMARK_CPUS one CPU more than threads when raising it)
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/default}
cmake --build "$build" --target bench_bunnymark >/dev/null

export BUNNYMARK_CPUS="${BUNNYMARK_CPUS:-3}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"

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
        echo "run.sh: Xvfb did not start on :$display" >&2
        exit 1
    fi
    sleep 0.1
done

DISPLAY=":$display" "$build/bench/bunnymark/bench_bunnymark" "$@"
