#!/usr/bin/env bash
# Runs every test: the normal build, the address/undefined-behaviour build, the game server on
# PostgreSQL, the threading and server tests under ThreadSanitizer, then the fuzz targets. Each phase's time is printed at its end.
source "$(dirname "${BASH_SOURCE[0]}")/dev-env.sh"
install_missing_packages
start=$(date +%s)
phase_start=$start

# Prints how long the phase that just ended took.
phase_done() {
    local now
    now=$(date +%s)
    echo "=== $1 took $((now - phase_start)) s"
    phase_start=$now
}

for preset in default asan; do
    echo "=== build and test: $preset"
    build_preset "$preset"
    ctest --preset "$preset" -j "$(test_jobs)"
    phase_done "$preset"
done

# The game server's tests against PostgreSQL, on a cluster started for them and removed after;
# the default phase ran them on SQLite and skipped these.
echo "=== game server on PostgreSQL"
"$GRAVELURK_ROOT/tools/with-postgres.sh" ctest --preset default -j "$(test_jobs)" -R '/postgresql'
phase_done postgresql

# Only the suites with threads are built and only their threaded tests run (the engine's
# threading tests, the HTTP worker, downloads and web images, the game server on SQLite): the
# whole suite under TSan would cost CI minutes for nothing.
echo "=== build and test: tsan (threading, HTTP and game server tests)"
build_preset tsan
ctest --preset tsan -j "$(test_jobs)"
phase_done tsan

echo "=== fuzz targets"
build_preset fuzz
"$GRAVELURK_ROOT/tools/run-fuzzers.sh" "$GRAVELURK_ROOT/build/fuzz"
phase_done fuzz

echo "=== all tests passed in $(( $(date +%s) - start )) s"
