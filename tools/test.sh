#!/usr/bin/env bash
# Runs every test: the normal build, the address/undefined-behaviour build, then the fuzz targets.
source "$(dirname "${BASH_SOURCE[0]}")/dev-env.sh"
install_missing_packages
start=$(date +%s)

for preset in default asan; do
    echo "=== build and test: $preset"
    build_preset "$preset"
    ctest --preset "$preset" -j "$(test_jobs)"
done

echo "=== fuzz targets"
build_preset fuzz
"$GRAVELURK_ROOT/tools/run-fuzzers.sh" "$GRAVELURK_ROOT/build/fuzz"

echo "=== all tests passed in $(( $(date +%s) - start )) s"
