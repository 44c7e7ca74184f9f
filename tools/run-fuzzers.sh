#!/usr/bin/env bash
# Runs each libFuzzer target of a fuzz build for a short time on its seed corpus, as many at
# once as there are cores, so the phase takes about ceil(targets / cores) × FUZZ_SECONDS.
# A crash, a sanitizer report, an input that runs longer than FUZZ_INPUT_TIMEOUT or an
# allocation beyond libFuzzer's memory limit fails the run.
# For runs of many minutes, export ASAN_OPTIONS=malloc_context_size=0: AddressSanitizer keeps every
# distinct allocation stack it meets, and the deeply nested inputs of the JSON targets make new
# ones without end, so fuzz_server_answer passes libFuzzer's 2 GB limit after about eight minutes
# although the readers themselves hold nothing (a build without the sanitizer stays at 5 MB).
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
if [[ "${CI:-}" == "true" ]]; then
    seconds="${FUZZ_SECONDS:-10}"
else
    seconds="${FUZZ_SECONDS:-20}"
fi
input_timeout="${FUZZ_INPUT_TIMEOUT:-5}"
jobs="${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Fuzzes one target in its own folder; a failing one's folder (log, crashing input) is kept
# under the build folder.
fuzz_one() {
    local target="$1"
    local name
    name="$(basename "$target")"
    local work="$scratch/$name"
    local seeds="$root/fuzz/corpus/${name#fuzz_}"
    local options=(-max_total_time="$seconds" -timeout="$input_timeout" -print_final_stats=0)
    local dictionary="$root/fuzz/${name#fuzz_}.dict"
    [[ -f "$dictionary" ]] && options+=(-dict="$dictionary")
    mkdir -p "$work/corpus"
    [[ -d "$seeds" ]] && cp -r "$seeds"/. "$work/corpus"/
    if (cd "$work" && "$target" "${options[@]}" corpus >log 2>&1); then
        echo "--- $name: $(tail -n 1 "$work/log")"
        rm -rf "$work"
    else
        tail -n 60 "$work/log"
        rm -rf "$build_dir/fuzz-failures/$name"
        mkdir -p "$build_dir/fuzz-failures"
        mv "$work" "$build_dir/fuzz-failures/$name"
        echo "--- $name failed; its log and input are in $build_dir/fuzz-failures/$name"
        return 1
    fi
}

targets=()
for target in "$build_dir"/fuzz/fuzz_*; do
    [[ -x "$target" ]] && targets+=("$target")
done
if [[ ${#targets[@]} -eq 0 ]]; then
    echo "no fuzz targets built"
    exit 1
fi
echo "${#targets[@]} targets, ${seconds}s each, $jobs at a time"

failed=0
running=0
for target in "${targets[@]}"; do
    if [[ $running -ge $jobs ]]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
done
while [[ $running -gt 0 ]]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit "$failed"
