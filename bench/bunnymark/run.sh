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
exec "$root/tools/with-xvfb.sh" "$build/bench/bunnymark/bench_bunnymark" "$@"
