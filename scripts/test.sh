#!/usr/bin/env bash
# Builds everything and runs every test, then the DSP tests in the portable
# SIMD build (scripts/portable-simd.sh), then the tests once more under the
# sanitizers (scripts/sanitize.sh). Every build here treats a warning in our
# own sources as an error and checks our assertions. LULLORA_SKIP_SANITIZERS=1 leaves the sanitizer runs
# out for a quick local run; CI always runs them.
set -euo pipefail
cd "$(dirname "$0")/.."

# Clones in other folders share the compiler cache.
export CCACHE_BASEDIR="$PWD"

# Warnings fail the build, and our own assertions are checked.
export LULLORA_CMAKE_OPTIONS="-DLULLORA_WERROR=ON -DLULLORA_ASSERTIONS=ON ${LULLORA_CMAKE_OPTIONS:-}"

scripts/install-deps.sh
scripts/format.sh --check
scripts/build.sh

build_dir="${LULLORA_BUILD_DIR:-build}"
ctest --test-dir "$build_dir" --output-on-failure -j 2

scripts/portable-simd.sh

if [ "${LULLORA_SKIP_SANITIZERS:-0}" = 1 ]; then
    echo "Sanitizer runs skipped (LULLORA_SKIP_SANITIZERS=1)"
else
    scripts/sanitize.sh
fi
