#!/bin/sh
# Builds gravelurk-server and the raw SQLite reference, then measures them side by side with
# nginx under wrk (see server_bench.py). Extra arguments go to server_bench.py
# (--seconds S, --pairs N).
#   BUILD_DIR     build tree (default: build/default)
#   SERVER_CPUS   CPUs of the server, nginx and the SQLite reference (default: 2,3)
#   WRK_CPUS      CPUs of wrk and the fresh-connection probe (default: 4,5)
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/default}
cmake --build "$build" --target gravelurk-server bench_server_sqlite >/dev/null

wrk_cpus=${WRK_CPUS:-4,5}
exec taskset -c "$wrk_cpus" python3 "$root/bench/server/server_bench.py" \
    --server "$build/gameserver/gravelurk-server" \
    --raw-sqlite "$build/bench/server/bench_server_sqlite" \
    --server-cpus "${SERVER_CPUS:-2,3}" --wrk-cpus "$wrk_cpus" "$@"
