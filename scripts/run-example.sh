#!/usr/bin/env bash
# Builds the library, the sample plug-in and the example host, then runs the host. Arguments are
# passed to the host (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset gcc > /dev/null
cmake --build --preset gcc --target TessikHost
exec build/gcc/bin/TessikHost "$@"
