#!/usr/bin/env bash
# Configures, builds and installs the library as the README's "Installing" does (the release
# preset, into a temporary prefix), then builds tests/Consumer (a host, two plug-ins and a codec
# library) against that prefix alone, as a project outside this tree would, installs the
# libraries beside libTessik.so and runs the host. Prints "consumer: N passed, N failed"; exits
# non-zero on any failure.
#   scripts/consumer-test.sh
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
passed=0
failed=0

finish() {
    echo "consumer: $passed passed, $failed failed"
    exit $((failed > 0))
}

# check <what> <command...>: runs the command quietly and shows its output only when it fails.
check() {
    local what=$1
    shift
    if "$@" > "$work/log" 2>&1; then
        passed=$((passed + 1))
        echo "consumer: ok $what"
    else
        failed=$((failed + 1))
        echo "consumer: FAILED $what"
        tail -n 40 "$work/log"
        return 1
    fi
}

# The README's commands, run from the source tree.
install_release() {
    (cd "$root" && cmake --preset release && cmake --build --preset release &&
        cmake --install build/release --prefix "$prefix") || return
    libdir=$(dirname "$(find "$prefix" -name libTessik.so -print -quit)")
}

installs_library_headers_and_package() {
    local soname
    soname=$(readelf -d "$libdir/libTessik.so" | sed -nE 's/.*Library soname: \[(.*)\]/\1/p')
    local expected=(
        "$libdir/libTessik.so" "$libdir/$soname" "$libdir"/libQel{CoreUtils,InternalUtils,Platform}.a
        "$libdir"/cmake/Tessik/Tessik{Config,ConfigVersion,Targets,QelTargets,AddLoadable}.cmake
        "$prefix"/include/Qel/Tessik/{TessikVersion,TessikExport,ObjectFactory,PluginContract}.h
        "$prefix"/include/Qel/{Status,detail/CheckedArithmetic}.h)
    for file in "${expected[@]}"; do
        [ -e "$file" ] || { echo "missing: $file"; return 1; }
    done
    [ -L "$libdir/libTessik.so" ] && [ -L "$libdir/$soname" ]
}

# Tests, fixtures, benchmarks, fuzzers, the example host and plug-in, the linker script: none.
installs_nothing_else() {
    local lib=${libdir#"$prefix"/}
    local others
    others=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' |
        grep -Ev "^include/Qel/.*\.h$|^$lib/(libTessik\.so[.0-9]*|libQel[A-Za-z]+\.a)$|^$lib/cmake/Tessik/[A-Za-z-]+\.cmake$")
    [ -z "$others" ] || { echo "installed besides: $others"; return 1; }
}

runs_beside_itself() {
    readelf -d "$libdir/libTessik.so" | grep -F 'Library runpath: [$ORIGIN]'
}

package_holds_no_path_into_the_tree() {
    ! grep -rlF -e "$root" -e "$build" "$libdir/cmake" "$prefix/include"
}

# From a copy, so that nothing in the consumer can reach into this tree by a relative path.
build_consumer() {
    local compiler
    compiler=$(sed -nE 's/^CMAKE_CXX_COMPILER:[A-Z]+=//p' "$build/CMakeCache.txt")
    cp -r "$root/tests/Consumer" "$work/source"
    cmake -S "$work/source" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" &&
        cmake --build "$work/build" && cmake --install "$work/build"
}

# run_host <expected exit code> <expected text> <host arguments...>: from a directory of its own
# and with no LD_LIBRARY_PATH, so that only libTessik.so's run path can find the libraries.
run_host() {
    local code=$1 text=$2 output status=0
    shift 2
    output=$(cd "$work" && env -u LD_LIBRARY_PATH "$work/build/ConsumerHost" "$@" 2>&1) || status=$?
    echo "$output"
    [ "$status" -eq "$code" ] && grep -qF -- "$text" <<< "$output"
}

check "configures, builds and installs the release preset into a temporary prefix" \
    install_release || finish
check "installs libTessik.so with its version links, the core libraries, the headers and the package" \
    installs_library_headers_and_package
check "installs nothing of the tests, examples, benchmarks or fuzzers" installs_nothing_else
check "libTessik.so has the run path \$ORIGIN" runs_beside_itself
check "the headers and the package hold no path into the source or build tree" \
    package_holds_no_path_into_the_tree
check "builds a host, plug-ins and a codec library against the prefix alone" build_consumer || finish
check "the host loads the plug-in for \"kvor\" from beside libTessik.so" \
    run_host 0 '"kvor": loaded by Tessik' kvor
check "the host is refused the plug-in of another release (\"qvf\")" \
    run_host 1 'Version is wrong in dynamic library' qvf
check "the host moves data map values through a codec library from beside libTessik.so" \
    run_host 0 '"ConsumerCodec": 3 values through the codec' --codec ConsumerCodec
finish
