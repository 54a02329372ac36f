#!/usr/bin/env bash
# Builds and runs every test: a g++ build with warnings as errors (with the benchmarks), a clang
# build with AddressSanitizer and UndefinedBehaviorSanitizer (with the fuzz targets, each run for
# a bounded time), a clang build with ThreadSanitizer, a host and plug-ins built against an
# install of the release preset (as in the README's "Installing"), and a formatting check. Exits
# non-zero on any failure.
#   scripts/test.sh            FUZZ_SECONDS=30 by default
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/check-format.sh

passed=0
failed=0

# counted <sed script that prints "passed failed"> <command...>: runs a step, shows its output
# and adds its counts to the totals; a failed step ends the run with the totals so far.
counted() {
    local counts=$1 log status=0 passedHere failedHere
    shift
    log=$(mktemp)
    "$@" 2>&1 | tee "$log" || status=$?
    read -r passedHere failedHere < <(sed -nE "$counts" "$log") || true
    rm -f "$log"
    passed=$((passed + ${passedHere:-0}))
    failed=$((failed + ${failedHere:-0}))
    [ "$status" -eq 0 ] || { echo "tests: $passed passed, $failed failed"; exit "$status"; }
}

# withoutAslr <command...>: runs the command with address randomisation off, which its child
# processes inherit, where the kernel permits it. When the kernel randomises addresses with more
# than 28 bits (vm.mmap_rnd_bits), as newer kernels do by default, clang 14's ThreadSanitizer
# stops with "unexpected memory mapping" and its AddressSanitizer crashes now and then.
withoutAslr() {
    if setarch "$(uname -m)" -R true 2>/dev/null; then
        setarch "$(uname -m)" -R "$@"
    else
        echo "setarch -R is not permitted, so the clang sanitizers need vm.mmap_rnd_bits <= 28"
        "$@"
    fi
}

# testPreset <preset>: the preset's tests, those of the clang sanitizer builds without ASLR.
testPreset() {
    if [ "$1" = gcc ]; then
        ctest --preset "$1"
    else
        withoutAslr ctest --preset "$1"
    fi
}

for preset in gcc sanitize tsan; do
    echo "=== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    # "100% tests passed, 0 tests failed out of 49" counts as "49-0 0"
    counted 's/.*tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\2-\1 \1/p' \
        testPreset "$preset"
done

echo "=== consumer"
counted 's/^consumer: ([0-9]+) passed, ([0-9]+) failed$/\1 \2/p' scripts/consumer-test.sh

echo "=== fuzz"
withoutAslr scripts/fuzz.sh build/sanitize "${FUZZ_SECONDS:-30}"
echo "tests: $passed passed, $failed failed"
