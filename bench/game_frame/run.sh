#!/bin/sh
# Builds the game-frame benchmark, gives it a virtual X display and runs it. Extra arguments go
# to the benchmark (--rounds R, --frames F, --level C-L, --seed S, --cpus LIST, --snapshots DIR).
#   BUILD_DIR        build tree (default: build/default)
#   GAME_FRAME_CPUS  the two CPUs the runs are pinned to (default: 2,3)
#   XVFB_CPU         CPU the X server is pinned to (default: 1)
#   LP_NUM_THREADS   llvmpipe's rasteriser threads (default: one a pinned CPU)
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/default}
cmake --build "$build" --target bench_game_frame >/dev/null
exec "$root/tools/with-xvfb.sh" "$build/bench/game_frame/bench_game_frame" "$@"
