#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh

build_dir="${LULLORA_BUILD_DIR:-build}"
ctest --test-dir "$build_dir" --output-on-failure -j 2
