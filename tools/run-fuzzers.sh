#!/usr/bin/env bash
# Runs each libFuzzer target of a fuzz build for a short time on its seed corpus.
# A crash or sanitizer report fails the run.
set -euo pipefail
build_dir="$1"
seconds="${FUZZ_SECONDS:-20}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
found=0
for target in "$build_dir"/fuzz/fuzz_*; do
    [[ -x "$target" ]] || continue
    found=1
    name="$(basename "$target")"
    seeds="$root/fuzz/corpus/${name#fuzz_}"
    work="$(mktemp -d)"
    [[ -d "$seeds" ]] && cp -r "$seeds"/. "$work"/
    echo "--- $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -print_final_stats=0 "$work" >"$work.log" 2>&1 || {
        tail -n 60 "$work.log"
        echo "$name failed"
        exit 1
    }
    tail -n 1 "$work.log"
    rm -rf "$work" "$work.log"
done
[[ $found -eq 1 ]] || echo "no fuzz targets built"
