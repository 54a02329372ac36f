#!/usr/bin/env bash
# Builds and runs every test: a g++ build with warnings as errors (with the benchmarks), a clang
# build with AddressSanitizer and UndefinedBehaviorSanitizer (with the fuzz targets, each run for
# a bounded time), and a formatting check. Exits non-zero on any failure.
#   scripts/test.sh            FUZZ_SECONDS=30 by default
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/check-format.sh

passed=0
failed=0
for preset in gcc sanitize; do
    echo "=== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    log=$(mktemp)
    status=0
    ctest --preset "$preset" 2>&1 | tee "$log" || status=$?
    # "100% tests passed, 0 tests failed out of 49"
    read -r failedHere total < <(sed -nE 's/.*tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\1 \2/p' "$log")
    rm -f "$log"
    passed=$((passed + ${total:-0} - ${failedHere:-0}))
    failed=$((failed + ${failedHere:-0}))
    [ "$status" -eq 0 ] || { echo "tests: $passed passed, $failed failed"; exit "$status"; }
done

echo "=== fuzz"
scripts/fuzz.sh build/sanitize "${FUZZ_SECONDS:-30}"
echo "tests: $passed passed, $failed failed"
