#!/usr/bin/env bash
# Runs every fuzz target of a sanitize build for a bounded time on its seed corpus; any finding
# (crash, sanitizer report, leak) fails the run.
#   scripts/fuzz.sh [build-dir] [seconds-per-target]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/sanitize}
seconds=${2:-30}
shopt -s nullglob
targets=("$build"/fuzzers/*)
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz: no fuzz targets in $build/fuzzers"
    exit 0
fi
for target in "${targets[@]}"; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name=$(basename "$target")
    work=$(mktemp -d)
    seeds=$root/fuzz/corpus/$name
    echo "fuzz: $name for ${seconds}s"
    args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/")
    [ -d "$seeds" ] && args+=("$work" "$seeds") || args+=("$work")
    if ! "$target" "${args[@]}" > "$work/log" 2>&1; then
        tail -n 60 "$work/log"
        echo "fuzz: $name FAILED (artifacts in $work)"
        exit 1
    fi
    grep -E '^stat::number_of_executed_units' "$work/log" || true
    rm -rf "$work"
done
echo "fuzz: all targets passed"
