#!/usr/bin/env bash
# Configures and builds into build/ (or $LULLORA_BUILD_DIR), incrementally.
#   scripts/build.sh [target ...]    (no target: everything)
# LULLORA_CMAKE_OPTIONS adds configure options (scripts/test.sh passes its
# strict ones there).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${LULLORA_BUILD_DIR:-build}"
mkdir -p "$build_dir"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release ${LULLORA_CMAKE_OPTIONS:-} > "$build_dir/configure.log" 2>&1 \
    || { cat "$build_dir/configure.log"; exit 1; }

targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
